#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class Prompter;
class RowSet;
class ScaleRules;

// What the scale window does while a sale line is typed: the value each column fills in when
// it is left, the warnings it raises, the picker it asks for and where the cursor goes next.
// The line itself is saved by ScaleRules; warnings here never change the line.
class ScaleEntry
{
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        RowSet *lines = nullptr;    // the scale lines, current line being typed
        RowSet *waybills = nullptr; // the current waybill
        ScaleRules *rules = nullptr;
        std::function<QString()> workingDate;
    };

    // The window's options, kept while the program runs.
    struct Options {
        bool dateByLoad = false;   // a new or undated line takes the load's date
        bool produceByLoad = true; // produce falls back to the last produce
        bool checkPrice = true;    // price digit check
        bool autoPrice = true;     // off: lines for other buyers take the last price
    };

    enum class Picker { None, Buyer, SentLoad, Produce };

    // Where the cursor goes after a column is left.
    struct Step {
        enum class Move {
            Stay,   // where the key that left the column put it
            Offset, // a number of columns from the column left
            Field,  // onto a named column
        };
        Move move = Move::Stay;
        int offset = 0;
        QString field;
        Picker picker = Picker::None;

        static Step stay() { return {}; }
        static Step by(int n) { return {Move::Offset, n, QString(), Picker::None}; }
        static Step to(const QString &f) { return {Move::Field, 0, f, Picker::None}; }
        static Step pick(Picker p) { return {Move::Stay, 0, QString(), p}; }
        bool operator==(const Step &o) const
        {
            return move == o.move && offset == o.offset && field == o.field && picker == o.picker;
        }
    };

    // Saving by position: what leaving a grid position does to the line being typed.
    struct PositionSave {
        bool save = false;
        bool appendFresh = false;
        int cursor = -1; // position the cursor goes to afterwards
    };
    static PositionSave positionSave(bool returnOn, int returnChoice, int positionLeft,
                                     int lastPosition, bool inserting);

    // Sales of one produce in the current load.
    struct ProduceSums {
        bool found = false;
        double cost = 0; // sales less discounts
        double weighZ = 0;
        double weighK = 0;
        double fi = 0; // average price
        double amount = 0;
    };

    explicit ScaleEntry(Setup setup);

    Options &options() { return m_options; }
    const Options &options() const { return m_options; }

    // The date a new or undated line takes.
    QString lineDate() const;

    // The rule of the column left; a step with a picker asks the window to open it and then
    // report the choice below.
    Step cellLeft(const QString &field);

    // After the pickers. Each returns the step counted from the column that opened the picker.
    Step buyerChosen(int code, const QString &name);
    Step sentLoadChosen(const QVariant &idKamiun);
    Step produceChosen(int code, const QString &name);

    ProduceSums produceSums(const QVariant &codeKala, bool withCostOnly = false) const;

    // Price from an amount and a net weight: a whole number of at most eight significant
    // digits; null when the weight is zero.
    static QVariant priceFromCost(double cost, double weighK);
    // Rule of thumb for a mistyped price: a different number of digits from the average.
    static bool priceDigitsDiffer(double fi, double average);
    static QString sentLoadName(const QString &noMachin, const QString &nameSaheb);

private:
    Step leaveBuyerCode();
    Step leaveBuyerName();
    Step leaveProduceCode();
    Step leaveProduceName();
    Step leaveAmount();
    Step leaveGross();
    Step leaveNet();
    Step leavePrice();
    Step leaveCost();
    Step leaveDiscount();
    Step leaveCash();

    Step afterBuyer(Step step);
    Step afterProduce();
    Step weightRule(const QString &leftField);
    void checkPrice();
    void fillLastPrice();
    bool setSentLoad(const QVariant &idKamiun);
    bool isCashBuyer() const;
    QVariant load() const;
    QVariant waybillValue(const QString &field) const;

    Setup m_setup;
    Options m_options;
};
