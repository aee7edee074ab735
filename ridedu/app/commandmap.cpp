/*
 * Keeps the main window's commands as one fixed list and answers questions about it. mainCommands
 * builds the list once and hands out a reference to it; findCommand and commandGroups both walk
 * that list in its stored order, so a pointer from findCommand stays valid for the rest of the
 * program. statusPanels returns a separate list of labels that is written out by hand and not
 * derived from the commands, so changing a shortcut in the command list does not change these
 * labels.
 */
#include "commandmap.h"

// Every command of the main window, in menu order. Menu groups appear in the order of their
// first command. Function keys are the window's own keys; the others are menu shortcuts. Where
// two items would share a shortcut the earlier one keeps it (Ctrl+M, Alt+D).
const QList<MainCommand> &mainCommands()
{
    // A function-local static is built on the first call, and C++11 makes that start-up
    // thread-safe; nothing changes the list afterwards. Each entry is positional: the group text,
    // the item text, a shortcut string, a second key string that is filled only beside a non-empty
    // label text, and last the id that findCommand matches. Groups are not kept together, since
    // the second group comes back after the cheque group. Group order therefore rests only on
    // commandGroups' first-seen rule. An empty shortcut string gives the item no key.
    static const QList<MainCommand> commands = {
        {QStringLiteral("دفـــاتــر"), QStringLiteral("بارنامه ها"), "Ctrl+B", "F5",
         QStringLiteral("بارنامه ها (F5)"), "WaybillWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("دفتر پاي باسكول"), "Ctrl+P", "F6",
         QStringLiteral("پاي باسكول(F6)"), "ScaleWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("فروش روزانه"), "F11", "", QStringLiteral(""),
         "DailySalesWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("فاکتور فروش"), "F4", "", QStringLiteral(""),
         "SalesInvoiceWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("حساب ها"), "Ctrl+H", "", QStringLiteral(""),
         "AccountsWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("اشخاص"), "Ctrl+S", "", QStringLiteral(""),
         "PersonsWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("اجناس /کالا ها"), "Ctrl+Y", "",
         QStringLiteral(""), "ProduceKindsWindow"},
        {QStringLiteral("دفـــاتــر"), QStringLiteral("خروج از برنامه"), "Alt+X", "",
         QStringLiteral(""), "Exit"},
        {QStringLiteral("دريافت و پرداخت"), QStringLiteral("ثبت پرداختي ها"), "Ctrl+D", "F9",
         QStringLiteral("ثبت پرداختي(F9)"), "Payments"},
        {QStringLiteral("دريافت و پرداخت"), QStringLiteral("ثبت دريافتي ها"), "Ctrl+F", "F8",
         QStringLiteral("ثبت دريافتي(F8)"), "Receipts"},
        {QStringLiteral("دريافت و پرداخت"), QStringLiteral("ويرايش دريافتي ها و پرداختي ها"),
         "Ctrl+G", "", QStringLiteral(""), "LedgerCorrectionWindow"},
        {QStringLiteral("عمليات چك ها"), QStringLiteral("اعلام وصولي چك ها"), "Ctrl+V", "",
         QStringLiteral(""), "ChequeCollectionWindow"},
        {QStringLiteral("عمليات چك ها"), QStringLiteral("برگشت چك"), "Ctrl+Q", "",
         QStringLiteral(""), "ChequeReturnWindow"},
        {QStringLiteral("عمليات چك ها"), QStringLiteral("واگذاري چك به حساب"), "Alt+V", "",
         QStringLiteral(""), "ChequeAssignmentWindow"},
        {QStringLiteral("دريافت و پرداخت"), QStringLiteral("انتقال حسابها"), "Ctrl+N", "",
         QStringLiteral(""), "AccountTransferWindow"},
        {QStringLiteral("دريافت و پرداخت"), QStringLiteral("انتقال اشخاص"), "Ctrl+M", "",
         QStringLiteral(""), "PersonTransferWindow"},
        {QStringLiteral("گزارشات"), QStringLiteral("اشخاص"), "Alt+S", "F10",
         QStringLiteral("مانده اشخاص(F10)"), "BalancesWindow"},
        {QStringLiteral("گزارشات"), QStringLiteral("حساب ها"), "Alt+H", "", QStringLiteral(""),
         "AccountsReportWindow"},
        {QStringLiteral("گزارشات"), QStringLiteral("گزارش كل"), "Alt+K", "", QStringLiteral(""),
         "TotalReportWindow"},
        {QStringLiteral("گزارشات"), QStringLiteral("اسناد دريافتي و پرداختي"), "Alt+D", "",
         QStringLiteral(""), "LedgerReportWindow"},
        {QStringLiteral("كاركرد روزانه"), QStringLiteral("به تفکيک اشخاص(دفتر دخل و خرج)"), "Alt+A",
         "", QStringLiteral(""), "DailyWorkByPersonWindow"},
        {QStringLiteral("كاركرد روزانه"), QStringLiteral("به صورت کلي"), "Alt+L", "",
         QStringLiteral(""), "DailyWorkWindow"},
        {QStringLiteral("گزارشات"), QStringLiteral("نمودارها"), "", "", QStringLiteral(""),
         "ChartsWindow"},
        {QStringLiteral("گزارشات"), QStringLiteral("چــــــك هــا"), "Alt+C", "",
         QStringLiteral(""), "ChequesReportWindow"},
        {QStringLiteral("مـتـفـرقـه"), QStringLiteral("بـاغـات"), "Alt+B", "", QStringLiteral(""),
         "GardensWindow"},
        {QStringLiteral("مـتـفـرقـه"), QStringLiteral("سـردخـانـه/انـبـار"), "", "",
         QStringLiteral(""), "ColdStoresWindow"},
        {QStringLiteral("مـتـفـرقـه"), QStringLiteral("بـسـتـه بـنـدي"), "Alt+Y", "",
         QStringLiteral(""), "PackagingsWindow"},
        {QStringLiteral("بار باركني (خــريــد بــار)"),
         QStringLiteral("نمايش بارهاي ارسالي (صورت خريد)"), "Alt+E", "F2",
         QStringLiteral("صورت خريد(F2)"), "PurchasedLoadsWindow"},
        {QStringLiteral("بار باركني (خــريــد بــار)"),
         QStringLiteral("ريز خريد بار هاي ارسالي (ريز خريد)"), "Alt+R", "F3",
         QStringLiteral("ريز خريد(F3)"), "PurchaseLinesWindow"},
        {QStringLiteral("مـتـفـرقـه"), QStringLiteral("ثبت بار هاي سردخانه"), "Alt+N", "",
         QStringLiteral(""), "ColdStorageLoadsWindow"},
        {QStringLiteral("مـتـفـرقـه"), QStringLiteral("گزارش باغات"), "Alt+G", "",
         QStringLiteral(""), "GardensReportWindow"},
        {QStringLiteral("مـتـفـرقـه"), QStringLiteral("گزارش سردخانه ها"), "Alt+Z", "",
         QStringLiteral(""), "ColdStorageReportWindow"},
        {QStringLiteral("ابـــزار"), QStringLiteral("دفترچه تلفن"), "Alt+T", "", QStringLiteral(""),
         "PhoneBookWindow"},
        {QStringLiteral("ابـــزار"), QStringLiteral("ماشين حساب"), "F7", "", QStringLiteral(""),
         "CalculatorWindow"},
        {QStringLiteral("ابـــزار"), QStringLiteral("چـاپ چـك"), "Alt+Q", "", QStringLiteral(""),
         "ChequePrintWindow"},
        {QStringLiteral("ابـــزار"), QStringLiteral("بازيابي و تهيه پشتيبان"), "Ctrl+T", "",
         QStringLiteral(""), "BackupWindow"},
        {QStringLiteral("ابـــزار"), QStringLiteral("كاربران"), "Ctrl+K", "", QStringLiteral(""),
         "UsersWindow"},
        {QStringLiteral("راهنمايي"), QStringLiteral("درباره برنامه"), "F1", "", QStringLiteral(""),
         "About"},
        {QStringLiteral("راهنمايي"), QStringLiteral("مشخصات حجره و تنظيمات"), "Alt+F1", "",
         QStringLiteral(""), "BoothSettingsWindow"},
    };
    // The reference points into the static list, so callers can keep pointers or references to its
    // entries without copying them.
    return commands;
}

// This is a linear search in menu order that returns the first entry whose id is equal. A repeated
// id would hide the later entry, and an unknown id gives nullptr, because every id in the list is
// non-empty.
const MainCommand *findCommand(const QString &id)
{
    // The loop must bind by const reference, because the address returned below has to be the
    // address of the element inside the static list. A copied loop variable would leave that
    // pointer dangling once the call returns.
    for (const MainCommand &c : mainCommands()) {
        if (c.id == id)
            return &c;
    }
    // Callers must check for this before they dereference the result.
    return nullptr;
}

// Groups come out in the order they first appear in the list, which gives nine groups. For
// example, the second group is added by the ninth entry. Its later entries, which come after the
// cheque group, are skipped because contains already finds it.
QStringList commandGroups()
{
    QStringList groups;
    for (const MainCommand &c : mainCommands()) {
        // contains scans the groups found so far. That is a linear check for each command, and it
        // keeps each group to a single occurrence.
        if (!groups.contains(c.group))
            groups << c.group;
    }
    return groups;
}

// These are fixed status-bar texts, ending with an empty string as an eleventh panel. Some of them
// name keys that no command in mainCommands carries, such as F12.
QStringList statusPanels()
{
    return {QStringLiteral("بارنامه ها  F5"),
            QStringLiteral("پاي باسكول  F6"),
            QStringLiteral("ثبت  دريافتي F8"),
            QStringLiteral("ثبت پرداختي F9"),
            QStringLiteral("مانده اشخاص Alt+S    F10"),
            QStringLiteral("دخل و خرج Alt+A"),
            QStringLiteral("ليست بازار Alt+K"),
            QStringLiteral("بانك ها Alt+H"),
            QStringLiteral("گزارش چك ها Alt+C"),
            QStringLiteral("تغيير تاريخ    F12"),
            QString()};
}
