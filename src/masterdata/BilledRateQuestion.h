#pragma once
// Billed entries read their rate's amount from the list as the unbilled ones do: a new amount
// changes what was billed, and the user is asked before that happens.

#include "database/TimeDatabase.h"

namespace gandelor {

// The entries of all projects up to their project's last billing mark that carry the rate number.
int BilledEntriesWithRate(const TimeDatabase& record, int rateNumber);

// Asks, Yellow on Blue at (column, row), whether the `billed` entries may change their amount,
// and blanks the row after the answer. J or j says yes; N, n, Esc or the right button says no;
// other keys beep. The left button does not answer: a click anywhere is too light a word for
// changing what was billed.
bool BilledEntriesMayChange(int billed, int column, int row);

}  // namespace gandelor
