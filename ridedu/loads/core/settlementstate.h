#pragma once

// Whether the commission window is open: while it is, the waybill rules skip their re-read
// when the waybill is put into edit, so the window's unsaved figures are not thrown away.
namespace SettlementState
{
bool commissionOpen();

// Marks the commission window open for its lifetime.
class OpenScope
{
public:
    OpenScope();
    ~OpenScope();
    OpenScope(const OpenScope &) = delete;
    OpenScope &operator=(const OpenScope &) = delete;
};
} // namespace SettlementState
