#include "dberrors.h"

#include <QDebug>

namespace {
DbErrors::Handler &handler()
{
    static DbErrors::Handler h;
    return h;
}
} // namespace

namespace DbErrors {

void setHandler(Handler h) { handler() = std::move(h); }

void report(const QSqlError &error, const QString &what)
{
    if (handler()) {
        handler()(error, what);
        return;
    }
    qWarning().noquote() << "database error:" << what << error.text();
}

} // namespace DbErrors
