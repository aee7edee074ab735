/*
 * Runs the FAULT_DESK program as a child process and turns its standard output into complete
 * lines, from which the saved keys and the failure count are read. waitForLines, finish and kill
 * each read any pending output before returning, and the destructor kills a child that is still
 * running.
 */
#include "deskprocess.h"

#include <QDeadlineTimer>

DeskProcess::DeskProcess(const QStringList &arguments)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(FAULT_DESK), arguments);
    m_process.waitForStarted();
}

DeskProcess::~DeskProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

void DeskProcess::read()
{
    // Bytes after the last newline stay in m_partial until the rest of their line arrives.
    m_partial += m_process.readAllStandardOutput();
    int end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_partial.left(end));
        m_partial.remove(0, end + 1);
    }
}

bool DeskProcess::waitForLines(int lines, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    read();
    while (m_lines.size() < lines && m_process.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        m_process.waitForReadyRead(50);
        read();
    }
    return m_lines.size() >= lines;
}

bool DeskProcess::finish(int timeoutMs)
{
    const bool done = m_process.waitForFinished(timeoutMs);
    read();
    // Success needs a normal exit with code 0 within the timeout.
    return done && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void DeskProcess::kill()
{
    m_process.kill(); // SIGKILL: no chance to tidy up
    m_process.waitForFinished(10000);
    read(); // what it printed before dying was committed
}

QStringList DeskProcess::savedKeys() const
{
    QStringList keys;
    for (const QString &l : m_lines)
        if (l.startsWith(QLatin1String("saved ")))
            keys << l.mid(6);
    return keys;
}

int DeskProcess::failures() const
{
    return int(m_lines.count(QStringLiteral("failed")));
}
