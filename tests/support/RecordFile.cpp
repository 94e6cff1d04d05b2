/*
 * Moves records between memory and files as raw bytes, and explains where two of them differ.
 * Writing and reading both go through RecordBytes, so a file starts with the record just as it
 * lies in memory. SameRecord finds the first differing byte, and FieldAt with EntryField turns its
 * offset into a field, project and slot.
 */
#include "RecordFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace gandelor::test {

namespace {

// The field of project p's rows that an index into Stamps or EntryFlags falls on.
std::string EntryField(std::string_view firstRow, std::string_view secondRow, std::size_t index) {
    // Each project has two rows in a table, one after the other. With 360 slots a row, index 725
    // is row 2, the first row of project 2, slot 6.
    const std::size_t row = index / SlotsPerRow;
    return std::string(row % 2 == 0 ? firstRow : secondRow) + " of project " +
           std::to_string(row / 2 + 1) + ", slot " + std::to_string(index % SlotsPerRow + 1);
}

// Which field a byte of the record belongs to, in the words of the accessors.
std::string FieldAt(std::size_t offset) {
    // The tests below follow the order of the fields in the record, so each one needs only an
    // upper bound.
    const std::size_t namesAt = offsetof(TimeDatabase, ProjectNames);
    const std::size_t flagsAt = offsetof(TimeDatabase, EntryFlags);
    const std::size_t ratesAt = offsetof(TimeDatabase, Rates);
    // A stamp takes 4 bytes: offset 2884 is index 721, the begin stamp of project 2, slot 2.
    if (offset < namesAt) return EntryField("begin stamp", "end stamp", offset / 4);
    if (offset < flagsAt)
        return "name " + std::to_string((offset - namesAt) / (NameLength + 1) + 1);
    if (offset < ratesAt) return EntryField("state", "rate number", offset - flagsAt);
    if (offset < offsetof(TimeDatabase, PrinterFlag))
        return "rate " + std::to_string((offset - ratesAt) / 2 + 1);
    return "printer flag";
}

}  // namespace

TempDirectory::TempDirectory(const std::filesystem::path& base) {
    // mkdtemp replaces the six X in place, so it needs a writable string; path_ takes the result.
    std::string pattern = (base / "gandelor-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // With an error code remove_all reports a failed removal there, where throwing from a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteRecordFile(const std::filesystem::path& path, const TimeDatabase& record,
                     std::string_view tail) {
    const auto bytes = RecordBytes(record);
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()) + std::string(tail));
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TimeDatabase ReadRecordFile(const std::filesystem::path& path) {
    TimeDatabase record;
    const std::string bytes = FileBytes(path);
    // Bytes after the first record are ignored, so a file written with a tail can be read too.
    if (bytes.size() < RecordSize)
        ADD_FAILURE() << path << " holds " << bytes.size() << " bytes, less than one record";
    else
        std::memcpy(RecordBytes(record).data(), bytes.data(), RecordSize);
    return record;
}

::testing::AssertionResult SameRecord(const TimeDatabase& actual, const TimeDatabase& expected) {
    const auto is = RecordBytes(actual);
    const auto should = RecordBytes(expected);
    const auto [differs, _] = std::mismatch(is.begin(), is.end(), should.begin());
    if (differs == is.end()) return ::testing::AssertionSuccess();
    const auto offset = static_cast<std::size_t>(differs - is.begin());
    // int{} prints the bytes as numbers; a uint8_t would go out as a character.
    return ::testing::AssertionFailure()
           << "records differ first at byte " << offset << " (" << FieldAt(offset)
           << "): " << int{is[offset]} << ", expected " << int{should[offset]};
}

}  // namespace gandelor::test
