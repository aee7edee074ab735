#include "commandwiring.h"

#include "boothsettings.h"
#include "loadreportprint.h"
#include "loadsofownerprint.h"
#include "settlementstarter.h"
#include "settlementstate.h"
#include "sqlexec.h"
#include "tdm.h"
#include "tfrmazta.h"
#include "tfrmbackup.h"
#include "tfrmbardasht.h"
#include "tfrmbarnameh.h"
#include "tfrmcalc.h"
#include "tfrmhesab.h"
#include "tfrmkala.h"
#include "tfrmkeraye.h"
#include "tfrmmain.h"
#include "tfrmmizan.h"
#include "tfrmpardar.h"
#include "tfrmperson.h"
#include "tfrmperson2.h"
#include "tfrmreportp2.h"
#include "tfrmselectpicture.h"
#include "tfrmsherakat.h"
#include "tfrmtamamforosh.h"
#include "tfrmtel.h"
#include "tfrmuser.h"

#include <QPointer>

namespace
{

// A window made once, on first use, owned by the main window.
template <typename Window> class Lazy
{
public:
    Lazy(TFrmMain &main, const WindowContext &context) : m_main(&main), m_context(context) {}
    Window *get()
    {
        if (!m_window)
            m_window = new Window(m_context, m_main);
        return m_window;
    }

private:
    TFrmMain *m_main;
    WindowContext m_context;
    QPointer<Window> m_window;
};

void wireSettings(TFrmMain &main, const WindowContext &context)
{
    main.setCommandHandler(QStringLiteral("TFrmSelectPicture"), [&main, context] {
        // Made afresh each time, so it shows the values in force.
        TFrmSelectPicture settings(context, &main);
        settings.setReportFonts(&main.reportFonts());
        settings.exec();
        BackgroundPictures &pictures = main.pictures();
        pictures.setFolder(settings.picturePath());
        pictures.setSeconds(settings.pictureSeconds());
        pictures.saveSettings();
        if (pictures.rebuild())
            main.showNextPicture();
    });
}

void wireBalances(TFrmMain &main, const WindowContext &context)
{
    // Made once each, so their boxes and options last while the program runs.
    auto ledger = std::make_shared<QPointer<TFrmReportP2>>();
    auto balances = std::make_shared<QPointer<TFrmPerson2>>();
    main.setCommandHandler(QStringLiteral("TFrmPerson2"), [balances, ledger, &main, context] {
        if (!*ledger) {
            *ledger = new TFrmReportP2(context, &main);
            (*ledger)->setReportFonts(&main.reportFonts());
        }
        if (!*balances) {
            *balances = new TFrmPerson2(context, &main);
            (*balances)->setOpenLedger([ledger](int code) {
                if (*ledger)
                    (*ledger)->showFor(code);
            });
        }
        TFrmPerson2 *w = *balances;
        // F10 from a window opened inside the list must not open the list again.
        if (w->isVisible())
            return;
        w->setCurrentUserId(main.currentUser() ? main.currentUser()->id : 0);
        w->showOn(main.balanceSearchText());
    });
}

} // namespace

void wireCommands(TFrmMain &main, WindowContext &context)
{
    // The calculator first: the other windows copy the context with it.
    auto calc = std::make_shared<Lazy<TFrmCalc>>(main, context);
    context.openCalculator = [calc] { calc->get()->exec(); };
    context.showBalance = [&main](const QString &name) {
        main.setBalanceSearchText(name);
        main.runCommand(QStringLiteral("TFrmPerson2"));
        main.setBalanceSearchText(QString());
    };
    main.setCommandHandler(QStringLiteral("TFrmCalc"), context.openCalculator);

    auto persons = std::make_shared<Lazy<TFrmPerson>>(main, context);
    main.setCommandHandler(QStringLiteral("TFrmPerson"), [persons] {
        TFrmPerson *w = persons->get();
        w->setMode(TFrmPerson::NormalMode);
        w->exec();
        w->setMode(0);
    });
    auto kinds = std::make_shared<Lazy<TFrmKala>>(main, context);
    main.setCommandHandler(QStringLiteral("TFrmKala"), [kinds] { kinds->get()->exec(); });
    auto accounts = std::make_shared<Lazy<TFrmHesab>>(main, context);
    main.setCommandHandler(QStringLiteral("TFrmHesab"), [accounts] {
        TFrmHesab *w = accounts->get();
        w->setTag(12);
        w->exec();
    });
    auto users = std::make_shared<Lazy<TFrmUser>>(main, context);
    main.setCommandHandler(QStringLiteral("TFrmUser"), [users, &main] {
        TFrmUser *w = users->get();
        w->setCurrentUserId(main.currentUser() ? main.currentUser()->id : 0);
        w->exec();
    });
    auto phoneBook = std::make_shared<Lazy<TFrmTel>>(main, context);
    main.setCommandHandler(QStringLiteral("TFrmTel"), [phoneBook] { phoneBook->get()->exec(); });
    main.setCommandHandler(QStringLiteral("TFrmBackUp"), [&main, context] {
        if (TDm *dm = main.dataModule()) {
            QSqlDatabase db = dm->db();
            Transactions::commitIfOpen(db);
        }
        // Whatever way the window closes, the program ends through the main window's closing.
        TFrmBackUp backup(
            context, [&main] { main.close(); }, &main);
        backup.exec();
    });
    // One settlement start for the waybill and scale windows.
    auto *settle = new SettlementStarter(context, main.rangeDialog(), &main);
    settle->setPartnershipWindow([settle, &main, context](const SettlementChecks::SingleStart &) {
        TFrmSherakat partnership(context, &main);
        partnership.setPrintSettlement([settle] { settle->printSheet(); });
        partnership.showForCurrent();
    });
    auto scale = std::make_shared<QPointer<TFrmMizan>>();
    main.setCommandHandler(QStringLiteral("TFrmMizan"), [scale, settle, &main, context] {
        if (!*scale) {
            auto *window = new TFrmMizan(context, main.rangeDialog(), &main);
            window->setReportFonts(&main.reportFonts());
            window->setAction(QStringLiteral("Settlement"),
                              [settle] { settle->checkAndStartSingle(); });
            *scale = window;
        }
        (*scale)->exec();
    });
    auto waybills = std::make_shared<QPointer<TFrmBarnameh>>();
    main.setCommandHandler(QStringLiteral("TFrmBarnameh"), [waybills, settle, &main, context] {
        if (!*waybills) {
            auto *window = new TFrmBarnameh(context, main.rangeDialog(), &main);
            // The grid settings live beside the window, so their totals choice lasts.
            auto *settings = new TFrmBardasht(context, window);
            window->setTotalsVisible(settings->totalsShown());
            window->setAction(QStringLiteral("TableSettings"), [window, settings] {
                settings->prepare(window->DBGrid1);
                settings->exec();
                window->setTotalsVisible(settings->totalsShown());
            });
            window->setSettlementOpen(&SettlementState::commissionOpen);
            window->setAction(QStringLiteral("Settlement"), [settle] { settle->startSingle(); });
            window->setAction(QStringLiteral("CombinedSettlement"),
                              [settle] { settle->startCombined(); });
            window->setAction(QStringLiteral("PrintSettlement"),
                              [settle] { settle->printSheet(); });
            window->setAction(QStringLiteral("PrintCombinedSettlement"),
                              [settle] { settle->printCombinedSheet(); });
            auto *freight = new TFrmKeraye(context, window);
            window->setAction(QStringLiteral("Freight"), [freight] { freight->showForCurrent(); });
            auto *allSales = new TFrmTamamForosh(context, window);
            window->setAction(QStringLiteral("AllSales"), [allSales, context] {
                allSales->showFor(context.dm->ADOTbBarnameh->filter());
            });
            window->setAction(QStringLiteral("PrintLoads"), [window, &main, context] {
                printLoadsOfOwner(context, main.rangeDialog(), window->filterRowOn(), window);
            });
            window->setAction(QStringLiteral("PrintRegister"), [window, context] {
                LoadReportPrint::printRegister(context, window);
            });
            window->setAction(QStringLiteral("Scale"),
                              [&main] { main.runCommand(QStringLiteral("TFrmMizan")); });
            *waybills = window;
        }
        TFrmBarnameh *w = *waybills;
        w->setRestrictedUser(main.currentUser() && main.currentUser()->restricted);
        w->exec();
    });
    auto ledger = std::make_shared<Lazy<TFrmPardar>>(main, context);
    main.setCommandHandler(QStringLiteral("TFrmPardar"),
                           [ledger, &main] { ledger->get()->openFromMenu(*main.rangeDialog()); });
    wireBalances(main, context);
    wireSettings(main, context);
}
