#pragma once

#include <QString>

// Where the calculator leaves its result and takes a pasted number from. The window uses the
// system clipboard; tests give it one of their own, so they run where there is none.
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};
