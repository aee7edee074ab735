/*
 * Counts live OpenScope objects; commissionOpen is true while any exists.
 */
#include "settlementstate.h"

namespace SettlementState
{
namespace
{
int g_open = 0;
}

bool commissionOpen()
{
    return g_open > 0;
}

OpenScope::OpenScope()
{
    ++g_open;
}

OpenScope::~OpenScope()
{
    --g_open;
}
} // namespace SettlementState
