# Sourced by the benchmark scripts: the data file GANDELOR.DAT in the current folder, written byte
# by byte at the offsets of its record (58289 bytes), so that no bench depends on a program to set
# it up.

# Writes bytes (printf escapes) into GANDELOR.DAT at an offset.
poke() { printf "$2" | dd of=GANDELOR.DAT bs=1 seek="$1" conv=notrunc status=none; }

# A record without projects, with rate 1 (80 DM) and the printer flag set; a project still needs a
# name before it takes a stamp.
empty_record() {
    head -c 58289 /dev/zero >GANDELOR.DAT
    poke 58256 '\x50\x00'
    poke 58288 '\x01'
}

# 16 projects, "Projekt 1" to "Projekt 16", without entries: every slot a stamp can use.
fresh_record() {
    local p name
    empty_record
    for p in $(seq 1 16); do
        name="Projekt $p"
        poke $((46080 + (p - 1) * 41)) "\\$(printf %03o ${#name})$name"
    done
}
