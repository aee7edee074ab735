/*
 * TextClipboard implementation backed by the application's own clipboard.
 */
#pragma once

#include "textclipboard.h"

// The desktop's clipboard.
class SystemClipboard : public TextClipboard
{
public:
    QString text() const override;
    void setText(const QString &text) override;
};
