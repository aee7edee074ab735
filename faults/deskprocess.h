#pragma once

#include <QProcess>
#include <QStringList>

// A desk of the booth in a process of its own (the suite's faultdesk program): it saves lines
// or backs up while the test watches, waits or kills it.
class DeskProcess
{
public:
    explicit DeskProcess(const QStringList &arguments);
    ~DeskProcess();
    // Waits until the desk has printed `lines` lines (or ended); false when it did not in time.
    bool waitForLines(int lines, int timeoutMs = 30000);
    bool finish(int timeoutMs = 120000);
    void kill();
    // Keys the desk reported saved, and how many saves it reported failed.
    QStringList savedKeys() const;
    int failures() const;
    int lineCount() const { return m_lines.size(); }

private:
    void read();
    QProcess m_process;
    QStringList m_lines;
    QByteArray m_partial;
};
