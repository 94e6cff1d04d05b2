#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own.

Every folder under src/ is a layer; a file may include headers of its own layer and of the layers
the table below allows for it (the layers beneath it), nothing else. The table mirrors the layer
list of the architecture: arrows point down only.

    check_layers.py SRC_DIR
"""

import pathlib
import re
import sys

# Layers from the bottom; each may use those named for it.
BOTTOM = {"release": set(), "platform": set(), "files": set()}
BOTTOM["database"] = {"files", "platform"}
BOTTOM["state"] = {"database", "files", "platform"}
BOTTOM["screen"] = {"state", "database", "files", "platform"}
BOTTOM["settings"] = {"database", "files", "platform"}
BOTTOM["report"] = {"settings", "database", "files", "platform"}

RECORD_AND_BELOW = {"database", "files", "platform", "release", "settings"}
# A command handler knows the screen kit, the choosers and the record, never another handler.
HANDLER = {"screen", "state", "report"} | RECORD_AND_BELOW
SCREENLESS = {"report"} | RECORD_AND_BELOW

ALLOWED = dict(BOTTOM)
ALLOWED.update({
    "recording": HANDLER,
    "masterdata": HANDLER,
    "corrections": HANDLER,
    "billing": HANDLER,
    # The menu runs every command.
    "shell": HANDLER | {"recording", "masterdata", "corrections", "billing"},
    "archive": SCREENLESS,
    "export": SCREENLESS,
    "invoice": SCREENLESS,
    "batch": RECORD_AND_BELOW,
})
ALLOWED["cli"] = set(ALLOWED) - {"cli"}
ALLOWED["apps"] = set(ALLOWED) | {"cli"}

# Headers a layer may use across its row: the choosers serve every handler; an export reads an
# archive run's journal to show each entry once; the invoice folder is trusted as the archive's,
# and invoices write JSON strings as the export does.
SHARED_HEADERS = {
    "recording/ProjectChooser.h": {"masterdata", "corrections", "billing", "shell"},
    "recording/RateChooser.h": {"masterdata", "corrections", "billing", "shell"},
    "recording/ListSelection.h": {"masterdata", "corrections", "billing", "shell"},
    "archive/ArchiveJournal.h": {"export"},
    "archive/ArchiveFolder.h": {"export", "invoice"},
    "archive/ArchivePlaces.h": {"export", "invoice"},
    "export/ExportTexts.h": {"invoice"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/([^"]+)"', re.MULTILINE)


def violations(src: pathlib.Path):
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in ALLOWED:
            yield f"{path}: folder {layer!r} is no layer of the table"
            continue
        for match in INCLUDE.finditer(path.read_text(errors="replace")):
            used, header = match.group(1), f"{match.group(1)}/{match.group(2)}"
            if used == layer or used in ALLOWED[layer]:
                continue
            if layer in SHARED_HEADERS.get(header, set()):
                continue
            yield f"{path}: {layer}/ includes {header}, a layer it may not use"


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = list(violations(pathlib.Path(sys.argv[1])))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
