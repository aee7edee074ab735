/*
 * Registers a handler for each main-window command id, so that running the command opens its
 * window. Long-lived windows are held through a QPointer, either in a shared_ptr cell or in a Lazy
 * wrapper, and the handlers capture these holders. Each such window is built on the first run with
 * the main window as its Qt parent, and is built again only after it has been deleted. Other
 * windows are built on the stack inside the handler and are gone when their dialog ends, so they
 * read current data each time. wireCommands first fills the context's calculator and balance
 * services, then builds the settlement starter and the sales and sent-load wiring before the scale
 * handler that captures their results, and wires balances, cash desk and settings last.
 */
#include "commandwiring.h"

#include "accountsreportwindow.h"
#include "accountswindow.h"
#include "accounttransferwindow.h"
#include "allsaleswindow.h"
#include "backupwindow.h"
#include "balanceswindow.h"
#include "boothdata.h"
#include "boughtprofitwindow.h"
#include "boothsettings.h"
#include "boothsettingswindow.h"
#include "calculatorwindow.h"
#include "cashbookwindow.h"
#include "chartswindow.h"
#include "codelistwindow.h"
#include "coldstorageloadswindow.h"
#include "coldstoragereportwindow.h"
#include "chequeassignmentwindow.h"
#include "chequecollectionwindow.h"
#include "chequeprintwindow.h"
#include "chequereportswindow.h"
#include "chequereturnwindow.h"
#include "dailysaleswindow.h"
#include "daterangedialog.h"
#include "documentsreportwindow.h"
#include "freightwindow.h"
#include "gardenreportwindow.h"
#include "invoicewindow.h"
#include "ledgercorrectionwindow.h"
#include "loadreportprint.h"
#include "loadsofownerprint.h"
#include "mainwindow.h"
#include "partnershipwindow.h"
#include "paymentlistwindow.h"
#include "paymentpagewindow.h"
#include "personswindow.h"
#include "persontransferwindow.h"
#include "phonebookwindow.h"
#include "producekindswindow.h"
#include "purchaseitemswindow.h"
#include "purchaselineswindow.h"
#include "purchasereport.h"
#include "receiptlistwindow.h"
#include "receiptpagewindow.h"
#include "salesstatisticswindow.h"
#include "scalewindow.h"
#include "sentloadswindow.h"
#include "settlementstarter.h"
#include "settlementstate.h"
#include "sqlexec.h"
#include "statementwindow.h"
#include "totalreportwindow.h"
#include "userswindow.h"
#include "worksummarywindow.h"
#include "waybillgridsettings.h"
#include "waybillwindow.h"

#include <QPointer>

namespace
{

// A window made once, on first use, owned by the main window.
template <typename Window> class Lazy
{
public:
    // The context is taken by value, so this copy is what the window receives, and fields set
    // later on the caller's context never reach it.
    Lazy(MainWindow &main, const WindowContext &context) : m_main(&main), m_context(context) {}
    // Returns the single window and builds it with the main window as Qt parent on the first call.
    // A QPointer clears itself when its widget is deleted, so a window destroyed elsewhere is
    // rebuilt on the next call instead of being reused.
    Window *get()
    {
        if (!m_window)
            m_window = new Window(m_context, m_main);
        return m_window;
    }

private:
    MainWindow *m_main;
    WindowContext m_context;
    // Null until the first get, and null again after the window has been destroyed.
    QPointer<Window> m_window;
};

void wireSettings(MainWindow &main, const WindowContext &context)
{
    main.setCommandHandler(QStringLiteral("BoothSettingsWindow"), [&main, context] {
        // Made afresh each time, so it shows the values in force.
        BoothSettingsWindow settings(context, &main);
        // Passes the address of the main window's report fonts, so the dialog works on that one
        // object and not on a copy.
        settings.setReportFonts(&main.reportFonts());
        settings.exec();
        // After the dialog returns, the picture folder and the interval are read back from it into
        // the main window's rotation and then saved.
        BackgroundPictures &pictures = main.pictures();
        pictures.setFolder(settings.picturePath());
        pictures.setSeconds(settings.pictureSeconds());
        pictures.saveSettings();
        // rebuild reports whether the new folder gave a picture list. Only then is a new picture
        // shown, so a failed rebuild leaves the current background in place.
        if (pictures.rebuild())
            main.showNextPicture();
    });
}

void wireBalances(MainWindow &main, const WindowContext &context)
{
    // Made once each, so their boxes and options last while the program runs.
    auto ledger = std::make_shared<QPointer<StatementWindow>>();
    auto balances = std::make_shared<QPointer<BalancesWindow>>();
    main.setCommandHandler(QStringLiteral("BalancesWindow"), [balances, ledger, &main, context] {
        // The statement is built before the list, so the open-ledger callback installed just below
        // has a window to show on its first use.
        if (!*ledger) {
            *ledger = new StatementWindow(context, &main);
            (*ledger)->setReportFonts(&main.reportFonts());
        }
        if (!*balances) {
            *balances = new BalancesWindow(context, &main);
            (*balances)->setOpenLedger([ledger](int code) {
                // Checked on each call because the statement may have been destroyed after the
                // callback was set; in that case the request is dropped, not rebuilt here.
                if (*ledger)
                    (*ledger)->showFor(code);
            });
        }
        BalancesWindow *w = *balances;
        // F10 from a window opened inside the list must not open the list again.
        if (w->isVisible())
            return;
        // Passes 0 when no user is logged in.
        w->setCurrentUserId(main.currentUser() ? main.currentUser()->id : 0);
        // Opens on whatever search text the main window holds at this moment. context.showBalance
        // sets that text just before running this command and clears it right after.
        w->showOn(main.balanceSearchText());
    });
}

// Daily sales and the sales invoice, each made once so that its remembered load and produce
// last while the program runs. Returns the opening of the daily sales over a range, for the
// scale window's other days.
std::function<void(const QString &, const QString &, const QString &)>
wireSales(MainWindow &main, const WindowContext &context)
{
    // Opens a modal waybill list in pick mode. When a row was picked, returns the IdKamiun of the
    // waybill model's current row; a cancelled pick gives an invalid QVariant. The daily sales and
    // invoice windows share this picker.
    auto pickLoad = [&main, context]() -> QVariant {
        WaybillWindow picker(context, main.rangeDialog(), &main);
        picker.setPickMode(true);
        picker.exec();
        return picker.picked() ? context.booth->waybills->value(QStringLiteral("IdKamiun"))
                               : QVariant();
    };
    // Cell shared by the menu handler and the range opener returned below, so both open the same
    // daily sales instance.
    auto daily = std::make_shared<QPointer<DailySalesWindow>>();
    auto dailyWindow = [daily, &main, context, pickLoad]() -> DailySalesWindow * {
        if (!*daily) {
            // The action buttons run other commands through the main window, so those commands
            // keep their own made-once windows and checks instead of getting new copies here.
            auto *w = new DailySalesWindow(context, main.rangeDialog(), &main);
            w->setLoadPicker(pickLoad);
            w->setAction(QStringLiteral("Waybills"),
                         [&main] { main.runCommand(QStringLiteral("WaybillWindow")); });
            w->setAction(QStringLiteral("Receipt"),
                         [&main] { main.runCommand(QStringLiteral("Receipts")); });
            w->setAction(QStringLiteral("Payment"),
                         [&main] { main.runCommand(QStringLiteral("Payments")); });
            // Captures the daily window's raw pointer. The statistics dialog opens modal on top of
            // it and reads the load of the daily window's current line.
            w->setAction(QStringLiteral("Statistics"), [w, context] {
                SalesStatisticsWindow statistics(context, w);
                statistics.showForLoad(w->lines()->value(QStringLiteral("IdKamiun")), false);
            });
            *daily = w;
        }
        return *daily;
    };
    // The scale register follows what was corrected here.
    auto closeDaily = [context] {
        // The scale lines are re-read only when no edit is in progress there, so a reload does not
        // disturb a pending edit. The waybills are always re-read.
        if (!context.booth->scaleLines->isEditing())
            context.booth->scaleLines->requery();
        context.booth->waybills->requery();
    };
    // The refresh runs after exec returns, so it reflects everything changed while the dialog was
    // open.
    main.setCommandHandler(QStringLiteral("DailySalesWindow"), [dailyWindow, closeDaily, context] {
        DailySalesWindow *w = dailyWindow();
        // Each menu opening shows the working date's day, whatever range the window showed last.
        w->showDay(context.workingDateText());
        w->exec();
        closeDaily();
    });
    auto invoice = std::make_shared<QPointer<InvoiceWindow>>();
    main.setCommandHandler(
        QStringLiteral("SalesInvoiceWindow"), [invoice, &main, context, pickLoad, closeDaily] {
            // Made once. startNew is called at every opening, so each run begins a new invoice on
            // the same window and keeps the picker and actions set here.
            if (!*invoice) {
                auto *w = new InvoiceWindow(context, &main);
                w->setLoadPicker(pickLoad);
                w->setAction(QStringLiteral("Waybills"),
                             [&main] { main.runCommand(QStringLiteral("WaybillWindow")); });
                w->setAction(QStringLiteral("Exit"),
                             [&main] { main.runCommand(QStringLiteral("Exit")); });
                *invoice = w;
            }
            (*invoice)->startNew();
            (*invoice)->exec();
            // The invoice's changes reach the scale and waybill registers through the same refresh
            // the daily sales use.
            closeDaily();
        });
    // The scale window calls this returned opener for its other days. It shares the daily window
    // and the refresh with the menu handler.
    return
        [dailyWindow, closeDaily](const QString &from, const QString &to, const QString &caption) {
            if (from.isEmpty())
                return; // the range was not confirmed
            DailySalesWindow *w = dailyWindow();
            w->showRange(from, to, caption);
            w->exec();
            closeDaily();
        };
}

} // namespace

// The cash desk: the booth settings choose the page or the list form at each opening, so a
// change of the entry mode holds from the next opening on.
void wireCashDesk(MainWindow &main, const WindowContext &context)
{
    // Both forms are built lazily and then kept. Only the form chosen by the setting at that
    // moment gets built, so the other form is never created unless the mode changes.
    auto receiptPage = std::make_shared<Lazy<ReceiptPageWindow>>(main, context);
    auto receiptList = std::make_shared<Lazy<ReceiptListWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("Receipts"), [receiptPage, receiptList] {
        // Settings are loaded again at every run, not cached. Entry mode 0 picks the page form and
        // any other value picks the list form.
        if (BoothSettings::load().entryMode == 0)
            receiptPage->get()->openFromMenu();
        else
            receiptList->get()->openList();
    });
    // The payment page stays open beside the main window with the rows being typed.
    auto paymentPage = std::make_shared<Lazy<PaymentPageWindow>>(main, context);
    auto paymentList = std::make_shared<Lazy<PaymentListWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("Payments"), [paymentPage, paymentList] {
        if (BoothSettings::load().entryMode == 0)
            paymentPage->get()->openFromMenu();
        else
            paymentList->get()->openList();
    });
    // Made afresh at each opening: each reads the cheques as they are now.
    main.setCommandHandler(QStringLiteral("ChequeCollectionWindow"), [&main, context] {
        ChequeCollectionWindow window(context, &main);
        window.openFromMenu();
    });
    main.setCommandHandler(QStringLiteral("ChequeReturnWindow"), [&main, context] {
        ChequeReturnWindow window(context, &main);
        window.exec();
    });
    main.setCommandHandler(QStringLiteral("ChequeAssignmentWindow"), [&main, context] {
        ChequeAssignmentWindow window(context, &main);
        window.exec();
    });
    // Made afresh at each opening, as the accounts' money is read when it opens.
    main.setCommandHandler(QStringLiteral("AccountsReportWindow"), [&main, context] {
        AccountsReportWindow window(context, &main);
        window.exec();
    });
    main.setCommandHandler(QStringLiteral("DailyWorkByPersonWindow"), [&main, context] {
        CashBookWindow window(context, &main);
        // Uses the main window's single date-range dialog object, the same one the other
        // range-based windows receive.
        window.openWith(*main.rangeDialog());
    });
    main.setCommandHandler(QStringLiteral("ChequesReportWindow"), [&main, context] {
        ChequeReportsWindow window(context, &main);
        window.exec();
    });
    main.setCommandHandler(QStringLiteral("LedgerReportWindow"), [&main, context] {
        DocumentsReportWindow window(context, &main);
        window.exec();
    });
    // Made afresh at each opening: the figures are read for the working date as it opens.
    main.setCommandHandler(QStringLiteral("TotalReportWindow"), [&main, context] {
        TotalReportWindow window(context, &main);
        window.setReportFonts(&main.reportFonts());
        window.exec();
    });
    // Made afresh at each opening: the charts show the sales as they are now.
    main.setCommandHandler(QStringLiteral("ChartsWindow"), [&main, context] {
        ChartsWindow window(context, &main);
        window.exec();
    });
    // Refused without a word to a restricted user.
    main.setCommandHandler(QStringLiteral("DailyWorkWindow"), [&main, context] {
        // A null current user counts as unrestricted here.
        if (main.currentUser() && main.currentUser()->restricted)
            return;
        WorkSummaryWindow window(context, &main);
        window.openFromMenu();
    });
    // openNew is called on the kept window, so each run starts a new transfer while the window
    // itself persists.
    auto accountTransfer = std::make_shared<Lazy<AccountTransferWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("AccountTransferWindow"),
                           [accountTransfer] { accountTransfer->get()->openNew(); });
    // Kept between openings: the debtor's comment stays for the next transfer.
    auto personTransfer = std::make_shared<Lazy<PersonTransferWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("PersonTransferWindow"),
                           [personTransfer] { personTransfer->get()->openNew(); });
    main.setCommandHandler(QStringLiteral("ChequePrintWindow"), [&main, context] {
        ChequePrintWindow window(context, &main);
        window.openFromMenu();
    });
}

// The sent loads and their purchase lines; gives the scale's choice of a sent load.
// The cold-storage register, its three code lists, the garden report and the cold-storage report.
static void wireColdStorage(MainWindow &main, const WindowContext &context)
{
    const QList<QPair<QString, CodeLists::List>> lists = {
        {QStringLiteral("ColdStoresWindow"), CodeLists::List::ColdStores},
        {QStringLiteral("GardensWindow"), CodeLists::List::Gardens},
        {QStringLiteral("PackagingsWindow"), CodeLists::List::Packagings}};
    for (const auto &l : lists) {
        // The init-capture copies each list kind into its own handler, so the three commands open
        // the same window class on different code lists.
        main.setCommandHandler(l.first, [&main, context, list = l.second] {
            CodeListWindow window(context, list, &main);
            window.exec();
        });
    }
    // Kept for the program's life, so its grid layout is saved when the program closes.
    auto loads = std::make_shared<QPointer<ColdStorageLoadsWindow>>();
    main.setCommandHandler(QStringLiteral("ColdStorageLoadsWindow"), [loads, &main, context] {
        // Built once with the shared range dialog; later runs exec the same window.
        if (!*loads)
            *loads = new ColdStorageLoadsWindow(context, main.rangeDialog(), &main);
        (*loads)->exec();
    });
    main.setCommandHandler(QStringLiteral("GardensReportWindow"), [&main, context] {
        // The gardens are re-read before the report window is built, so changes made since the
        // last read are included.
        context.booth->gardens->requery();
        GardenReportWindow window(context, &main);
        window.refresh();
        window.exec();
    });
    main.setCommandHandler(QStringLiteral("ColdStorageReportWindow"), [&main, context] {
        ColdStorageReportWindow window(context, &main);
        window.refresh();
        window.exec();
    });
}

// Wires the purchase lines and sent loads windows, each made once. Returns a function that opens
// the sent loads for a choice, which the scale window uses to pick a sent load.
static std::function<QVariant()> wireSentLoads(MainWindow &main, const WindowContext &context)
{
    auto lines = std::make_shared<QPointer<PurchaseLinesWindow>>();
    auto openLines = [lines, &main, context] {
        if (!*lines) {
            auto *window = new PurchaseLinesWindow(context, main.rangeDialog(), &main);
            // The print action reads the sent-load model's current row, not anything held in the
            // purchase lines window.
            window->setPrintAction([window, context] {
                BoothData *b = context.booth;
                // With no current sent load (index -1) there is nothing to print, so the action
                // does nothing.
                if (b->sentLoads->currentIndex() < 0)
                    return;
                LoadReportPrint::show(
                    PurchaseReport::build(b->db(), b->sentLoads->value(QStringLiteral("IdKamiun")),
                                          LoadReportPrint::stamp(context)),
                    window);
            });
            *lines = window;
        }
        (*lines)->exec();
    };
    // The same opener serves as the menu handler and as the sent loads window's button, so both
    // reach the one purchase lines window.
    main.setCommandHandler(QStringLiteral("PurchaseLinesWindow"), openLines);
    auto loads = std::make_shared<QPointer<SentLoadsWindow>>();
    // Builds the sent loads window on demand and returns the raw pointer held in the cell. Both
    // the menu handler and the chooser below use it.
    auto window = [loads, &main, context, openLines] {
        if (!*loads) {
            *loads = new SentLoadsWindow(context, main.rangeDialog(), &main);
            (*loads)->setPurchaseLinesAction(openLines);
        }
        return loads->data();
    };
    main.setCommandHandler(QStringLiteral("PurchasedLoadsWindow"), [window] { window()->exec(); });
    // The result of choose() is passed unchanged to the scale window.
    return [window] { return window()->choose(); };
}

void wireCommands(MainWindow &main, WindowContext &context)
{
    // The calculator first: the other windows copy the context with it.
    auto calc = std::make_shared<Lazy<CalculatorWindow>>(main, context);
    // Lazy copied the context one line above, so the calculator's own copy lacks these two
    // services. Every window built later from context does get them.
    context.openCalculator = [calc] { calc->get()->exec(); };
    // Sets the search text, runs the balances command synchronously, then clears the text so a
    // later menu opening of the list does not reuse the name. If the list is already visible, that
    // handler returns early and the name is ignored.
    context.showBalance = [&main](const QString &name) {
        main.setBalanceSearchText(name);
        main.runCommand(QStringLiteral("BalancesWindow"));
        main.setBalanceSearchText(QString());
    };
    // The menu command and the context service run the very same function.
    main.setCommandHandler(QStringLiteral("CalculatorWindow"), context.openCalculator);

    auto persons = std::make_shared<Lazy<PersonsWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("PersonsWindow"), [persons] {
        PersonsWindow *w = persons->get();
        // NormalMode holds only while the menu opening runs. After exec the kept window is left in
        // mode 0 for whatever opens it next.
        w->setMode(PersonsWindow::NormalMode);
        w->exec();
        w->setMode(0);
    });
    auto kinds = std::make_shared<Lazy<ProduceKindsWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("ProduceKindsWindow"), [kinds] { kinds->get()->exec(); });
    auto accounts = std::make_shared<Lazy<AccountsWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("AccountsWindow"), [accounts] {
        AccountsWindow *w = accounts->get();
        w->setTag(12);
        w->exec();
    });
    auto users = std::make_shared<Lazy<UsersWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("UsersWindow"), [users, &main] {
        UsersWindow *w = users->get();
        w->setCurrentUserId(main.currentUser() ? main.currentUser()->id : 0);
        w->exec();
    });
    auto phoneBook = std::make_shared<Lazy<PhoneBookWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("PhoneBookWindow"),
                           [phoneBook] { phoneBook->get()->exec(); });
    // Any open transaction on the booth database is committed before the backup window opens. With
    // no data module yet, there is nothing to commit.
    main.setCommandHandler(QStringLiteral("BackupWindow"), [&main, context] {
        if (BoothData *booth = main.dataModule()) {
            QSqlDatabase db = booth->db();
            Transactions::commitIfOpen(db);
        }
        // Whatever way the window closes, the program ends through the main window's closing.
        BackupWindow backup(
            context, [&main] { main.close(); }, &main);
        backup.exec();
    });
    // One settlement start for the waybill and scale windows.
    auto *settle = new SettlementStarter(context, main.rangeDialog(), &main);
    // The single-start argument is not used here; the partnership window works on its own current
    // row.
    settle->setPartnershipWindow([settle, &main, context](const SettlementChecks::SingleStart &) {
        PartnershipWindow partnership(context, &main);
        partnership.setPrintSettlement([settle] { settle->printSheet(); });
        partnership.showForCurrent();
    });
    settle->setBoughtWindow([&main, context](const SettlementChecks::SingleStart &start) {
        BoughtProfitWindow profit(context, &main);
        profit.showFor(start.rows);
    });
    // Must run before the scale handler is registered, because that handler captures the returned
    // daily-range opener and sent-load chooser by value.
    const auto daily = wireSales(main, context);
    const auto chooseSentLoad = wireSentLoads(main, context);
    wireColdStorage(main, context);
    auto scale = std::make_shared<QPointer<ScaleWindow>>();
    main.setCommandHandler(QStringLiteral("ScaleWindow"), [scale, settle, &main, context, daily,
                                                           chooseSentLoad] {
        // Everything the scale window needs is attached only on the first build; later runs only
        // exec the same window.
        if (!*scale) {
            auto *window = new ScaleWindow(context, main.rangeDialog(), &main);
            window->setSentLoadChooser(chooseSentLoad);
            window->setAction(QStringLiteral("Statistics"), [window, context] {
                SalesStatisticsWindow statistics(context, window);
                statistics.showForLoad(
                    context.booth->waybills->value(QStringLiteral("IdKamiun")), true);
            });
            // The scale's other-days action goes through the opener from wireSales, which reuses
            // the shared daily sales window.
            window->setDailySalesAction(daily);
            window->setReportFonts(&main.reportFonts());
            window->setAction(QStringLiteral("Settlement"),
                              [settle] { settle->checkAndStartSingle(); });
            // Queued, so the scale's own loop has ended before the waybill window's begins.
            window->setAction(QStringLiteral("Waybills"), [&main] {
                QMetaObject::invokeMethod(
                    &main, [&main] { main.runCommand(QStringLiteral("WaybillWindow")); },
                    Qt::QueuedConnection);
            });
            window->setAction(QStringLiteral("PrintScaleSheet"), [window, context] {
                LoadReportPrint::printScaleSheet(context, window);
            });
            window->setAction(QStringLiteral("PrintPriceGroups"), [window, context] {
                LoadReportPrint::printPriceGroups(context, window);
            });
            // The page form opens on the line's buyer; the list form names its own persons.
            window->setReceiptAction([&main, context](const QString &) {
                // NoBazar of the current scale line names the buyer. Example: with entry mode 0
                // and buyer 37, a fresh receipt page opens on person 37. With buyer 0, or in list
                // mode, control falls back to the Receipts command, which picks page or list by
                // the entry mode again.
                const int buyer = context.booth->scaleLines->integer(QStringLiteral("NoBazar"));
                if (BoothSettings::load().entryMode == 0 && buyer > 0) {
                    ReceiptPageWindow page(context, &main);
                    page.openFor(buyer);
                } else {
                    main.runCommand(QStringLiteral("Receipts"));
                }
            });
            *scale = window;
        }
        (*scale)->exec();
    });
    auto waybills = std::make_shared<QPointer<WaybillWindow>>();
    main.setCommandHandler(QStringLiteral("WaybillWindow"), [waybills, settle, &main, context] {
        if (!*waybills) {
            auto *window = new WaybillWindow(context, main.rangeDialog(), &main);
            // The grid settings live beside the window, so their totals choice lasts.
            auto *settings = new WaybillGridSettings(context, window);
            window->setTotalsVisible(settings->totalsShown());
            window->setAction(QStringLiteral("TableSettings"), [window, settings] {
                // prepare is given the window's grid directly. After the dialog closes, the totals
                // row is set again from the settings.
                settings->prepare(window->m_grid);
                settings->exec();
                window->setTotalsVisible(settings->totalsShown());
            });
            // Passed as a plain function pointer from SettlementState, not as a closure.
            window->setSettlementOpen(&SettlementState::commissionOpen);
            window->setAction(QStringLiteral("Settlement"), [settle] { settle->startSingle(); });
            window->setAction(QStringLiteral("CombinedSettlement"),
                              [settle] { settle->startCombined(); });
            window->setAction(QStringLiteral("PrintSettlement"),
                              [settle] { settle->printSheet(); });
            window->setAction(QStringLiteral("PrintCombinedSettlement"),
                              [settle] { settle->printCombinedSheet(); });
            // These helper windows are parented to the waybill window and made together with it,
            // so they live as long as it does.
            auto *items = new PurchaseItemsWindow(context, window);
            window->setAction(QStringLiteral("PurchaseItems"), [items] { items->exec(); });
            auto *freight = new FreightWindow(context, window);
            window->setAction(QStringLiteral("Freight"), [freight] { freight->showForCurrent(); });
            auto *allSales = new AllSalesWindow(context, window);
            window->setAction(QStringLiteral("AllSales"), [allSales, context] {
                // Passes the waybill model's filter as it stands when the button is pressed.
                allSales->showFor(context.booth->waybills->filter());
            });
            window->setAction(QStringLiteral("PrintLoads"), [window, &main, context] {
                printLoadsOfOwner(context, main.rangeDialog(), window->filterRowOn(), window);
            });
            window->setAction(QStringLiteral("PrintRegister"), [window, context] {
                LoadReportPrint::printRegister(context, window);
            });
            window->setAction(QStringLiteral("Scale"),
                              [&main] { main.runCommand(QStringLiteral("ScaleWindow")); });
            window->setAction(QStringLiteral("DailySales"),
                              [&main] { main.runCommand(QStringLiteral("DailySalesWindow")); });
            *waybills = window;
        }
        WaybillWindow *w = *waybills;
        if (w->isVisible())
            return; // already open under the window that asked for it
        // Read again at every opening, so a change of user takes effect the next time the register
        // opens. A null user is not restricted.
        w->setRestrictedUser(main.currentUser() && main.currentUser()->restricted);
        w->exec();
    });
    // Made once; each menu opening passes the main window's range dialog to it.
    auto ledger = std::make_shared<Lazy<LedgerCorrectionWindow>>(main, context);
    main.setCommandHandler(QStringLiteral("LedgerCorrectionWindow"),
                           [ledger, &main] { ledger->get()->openFromMenu(*main.rangeDialog()); });
    wireBalances(main, context);
    wireCashDesk(main, context);
    wireSettings(main, context);
}
