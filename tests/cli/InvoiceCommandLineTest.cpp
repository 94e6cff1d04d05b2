/*
 * Checks the arguments for writing one invoice and for listing the issued ones, through the same
 * text comparison as the other modes.
 */
#include <gtest/gtest.h>

#include "GandelorRunFixture.h"

namespace gandelor::cli {
namespace {

// Numbers are told apart by position alone, options between them don't count: the first is the
// project, the second the block.
TEST(InvoiceArguments, ProjectBlockAndOptionsInAnyOrder) {
    const CommandLineCase cases[] = {
        {{"--invoice", "3"}, "invoice 3"},
        {{"--invoice", "3", "2"}, "invoice 3 block 2"},
        {{"--invoice", "--per-day", "3", "--correction", "2"},
         "invoice 3 block 2 per-day correction"},
        {{"--invoices"}, "invoices"},
        {{"--invoices", "--json"}, "invoices json"},
    };
    ExpectRuns(cases);
}

// --json belongs to the list and not to a single invoice, and the list in turn takes no number. A
// third number is one too many.
TEST(InvoiceArguments, RefusalsNameTheFault) {
    const CommandLineCase cases[] = {
        {{"--invoice"}, "refusal: Projektparameter fehlt !\n"},
        {{"--invoice", "--per-day"}, "refusal: Projektparameter fehlt !\n"},
        {{"--invoice", "drei"}, "refusal: Projekt und Block m\u00fcssen numerisch sein !\n"},
        {{"--invoice", "3", "2", "1"}, "refusal: Zu viele Angaben: --invoice N [BLOCK].\n"},
        {{"--invoice", "3", "--json"}, "refusal: Unbekannte Option \u201e--json\u201c.\n"},
        {{"--invoices", "3"}, "refusal: Unbekannte Option \u201e3\u201c.\n"},
    };
    ExpectRuns(cases);
}

}  // namespace
}  // namespace gandelor::cli
