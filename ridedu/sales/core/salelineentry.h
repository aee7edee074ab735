#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

class Prompter;
class SaleLine;
struct SaleLoad;

// What the daily-sales and invoice grids do when a column of a line being typed is left: the
// value it fills in, the warning it raises, the picker it asks for and where the cursor goes.
// The line is saved by the scale register's rules (ScaleRules), shared with the scale window.
class SaleLineEntry
{
public:
    enum class Picker { None, Load, Buyer, Produce };

    struct Step {
        enum class Move { Stay, Offset, Field, Refuse };
        Move move = Move::Stay;
        int offset = 0;
        QString field;
        Picker picker = Picker::None;

        static Step stay() { return {}; }
        static Step refuse() { return {Move::Refuse, 0, QString(), Picker::None}; }
        static Step by(int n) { return {Move::Offset, n, QString(), Picker::None}; }
        static Step to(const QString &f) { return {Move::Field, 0, f, Picker::None}; }
        static Step pick(Picker p) { return {Move::Stay, 0, QString(), p}; }
        bool operator==(const Step &o) const
        {
            return move == o.move && offset == o.offset && field == o.field && picker == o.picker;
        }
    };

    struct Options {
        bool searchLoad = true;    // leaving an empty load opens the waybill picker
        bool autoLoad = true;      // a new line takes the last load
        bool produceByLoad = true; // a line may take the last produce
    };

    // Remembered for the life of the window: the load and produce of the last new line saved.
    struct Memory {
        QVariant lastLoad;
        QVariant lastProduce;
    };

    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        std::function<QString()> workingDate;
        bool invoice = false; // the invoice's differences: titles, default produce after a load
    };

    // Saving by position: whether leaving a grid position saves the line, appends a fresh one
    // and where the cursor goes (-1: stays).
    struct PositionSave {
        bool save = false;
        bool appendFresh = false;
        int cursor = -1;
    };
    static PositionSave positionSave(bool invoice, bool returnOn, int returnChoice,
                                     int positionLeft, int lastPosition, bool inserting);

    explicit SaleLineEntry(Setup setup) : m_setup(std::move(setup)) {}

    Options &options() { return m_options; }
    Memory &memory() { return m_memory; }

    // A new line: the last load when the option asks for it.
    void newLine(SaleLine &line) const;
    // A new line was saved: its load and produce are remembered.
    void lineSaved(const QVariant &idKamiun, const QVariant &codeKala);

    Step cellLeft(SaleLine &line, const QString &field);
    // After the pickers; a null choice means nothing was chosen.
    Step loadChosen(SaleLine &line, const QVariant &idKamiun);
    Step buyerChosen(SaleLine &line, const QVariant &code, const QString &name);
    Step produceChosen(SaleLine &line, const QVariant &code, const QString &name);

    // The load of a line, as the header shows it.
    SaleLoad loadOf(const SaleLine &line) const;

private:
    Step leaveLoad(SaleLine &line);
    Step leaveBuyerCode(SaleLine &line);
    Step leaveBuyerName(SaleLine &line);
    Step leaveProduceCode(SaleLine &line);
    Step leaveProduceName(SaleLine &line);
    Step leaveGross(SaleLine &line);
    Step leaveNet(SaleLine &line);
    Step leavePrice(SaleLine &line);
    Step leaveCost(SaleLine &line);
    Step leaveAmount(SaleLine &line);
    Step afterLoadSet(SaleLine &line);
    Step defaultProduce(SaleLine &line, Step otherwise);
    Step afterProduce(SaleLine &line);
    void checkPrice(SaleLine &line);
    bool setProduce(SaleLine &line, const QVariant &code);

    Setup m_setup;
    Options m_options;
    Memory m_memory;
};
