/*
 * Turns errno values into std::system_error and puts a reader's words in place of the cause such
 * an error names. ThrowErrno and WithCause fit together: the generic category's message follows ":
 * " at the end of what(), and WithCause looks for just that text to replace it. ErrorCause
 * supplies the German words from a fixed table, but its bytes are code page 437, so a caller whose
 * output is UTF-8 has to convert them before handing them to WithCause.
 */
#include "files/SystemError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace gandelor {

namespace {

// Worded as the German system messages word them; umlauts in code page 437.
constexpr std::array<std::pair<int, std::string_view>, 33> Causes = {{
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EACCES, "Keine Berechtigung"},
    {EPERM, "Die Operation ist nicht erlaubt"},
    {EROFS, "Dateisystem nur lesbar"},
    {ENOSPC, "Auf dem Ger\x84t ist kein Speicherplatz mehr verf\x81gbar"},
    {EDQUOT,
     "Der zugewiesene Plattenplatz (Quota) ist \x81"
     "berschritten"},
    {EIO, "Eingabe-/Ausgabefehler"},
    {ENOTDIR, "Ist kein Verzeichnis"},
    {EISDIR, "Ist ein Verzeichnis"},
    {ELOOP, "Zu viele Ebenen aus symbolischen Links"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    {EEXIST, "Die Datei existiert bereits"},
    {EXDEV,
     "Ung\x81ltiger Link \x81"
     "ber Ger\x84tegrenzen hinweg"},
    {EBUSY, "Das Ger\x84t oder die Ressource ist belegt"},
    {ETXTBSY, "Die Programmdatei ist in Benutzung"},
    {EFBIG, "Die Datei ist zu gro\xe1"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {ENOMEM, "Nicht gen\x81gend Hauptspeicher verf\x81gbar"},
    // EWOULDBLOCK is EAGAIN on Linux.
    {EAGAIN, "Die Ressource ist zur Zeit nicht verf\x81gbar"},
    {EINTR, "Unterbrochener Systemaufruf"},
    {EINVAL, "Ung\x81ltiges Argument"},
    {EBADF, "Ung\x81ltiger Dateideskriptor"},
    {ESTALE, "Veraltete Dateizugriffsnummer (NFS)"},
    {EOVERFLOW, "Der Wert ist f\x81r den Datentyp zu gro\xe1"},
    {ENOLCK, "Keine Sperren verf\x81gbar"},
    {ENOTEMPTY, "Das Verzeichnis ist nicht leer"},
    {EMLINK, "Zu viele Links"},
    {ENXIO, "Kein solches Ger\x84t oder keine solche Adresse"},
    {ENODEV, "Kein passendes Ger\x84t gefunden"},
    {EPIPE,
     "Daten\x81"
     "bergabe unterbrochen (broken pipe)"},
    {ENOTCONN, "Der Transportendpunkt ist nicht verbunden"},
    {ETIMEDOUT, "Die Wartezeit f\x81r die Verbindung ist abgelaufen"},
}};

// The table has one row for both names; where the two values differed, EWOULDBLOCK would fall
// through to strerror, so the build stops instead.
static_assert(EWOULDBLOCK == EAGAIN);

}  // namespace

void ThrowErrno(std::string_view what, const std::filesystem::path& path) {
    // Taken before the strings are built, since an allocation or another library call may change
    // errno.
    const int error = errno;
    std::string text(what);
    if (!path.empty()) text.append(" ").append(path.string());
    throw std::system_error(error, std::generic_category(), text);
}

std::string ErrorCause(int error) {
    const auto* const known =
        std::ranges::find(Causes, error, &std::pair<int, std::string_view>::first);
    if (known != Causes.end()) return std::string(known->second);
    // Copied into the string at once, because strerror may reuse its buffer on the next call.
    return std::strerror(error);
}

std::string WithCause(const std::system_error& failure, std::string_view cause) {
    std::string what = failure.what();
    const std::string told = failure.code().message();
    // An error made without a text of its own says nothing but the cause, so there is no ": " to
    // search for.
    if (what == told) return std::string(cause);
    // std::filesystem puts the paths after the cause.
    const std::size_t at = what.rfind(": " + told);
    // Skips the colon and the space: in "open a/b: Permission denied" the match is at 8 and the
    // cause starts at 10. What follows the cause stays, and a text without a match is returned as
    // it was.
    if (at != std::string::npos) what.replace(at + 2, told.size(), cause);
    return what;
}

}  // namespace gandelor
