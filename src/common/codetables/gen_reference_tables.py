#!/usr/bin/env python3
"""Writes reference_tables_data.cpp from the published lists of the shared reference tables.

Usage: gen_reference_tables.py <folder with obras_sociales.csv, actividades_f150.csv,
paises.csv> <output .cpp>

Each CSV is UTF-8, ';'-separated, with the header "Cod;Nom", one row per code in code order.
Quotes are part of the names (one name holds a single '"'), so they are not read as CSV quoting.
Names are kept whole, also those longer than the table's declared width. The generated file is
checked in, so the build never needs the CSV folder. Run again when the lists change.
"""
import csv
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache folder left in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_afip_tables import c_string, write_source  # noqa: E402

# (array name, accessor, file)
TABLES = [
    ("kObraSocRows", "obraSocRows", "obras_sociales.csv"),
    ("kActivRows", "activRows", "actividades_f150.csv"),
    ("kPaisesRows", "paisesRows", "paises.csv"),
]


def rows_of(folder, file_name):
    with open(Path(folder) / file_name, encoding="utf-8", newline="") as f:
        reader = csv.DictReader(f, delimiter=";", quoting=csv.QUOTE_NONE)
        for record in reader:
            yield int(record["Cod"]), record["Nom"].strip()


def main(folder, output):
    lines = []
    for array, _, file_name in TABLES:
        rows = list(rows_of(folder, file_name))
        codes = [code for code, _ in rows]
        if codes != sorted(set(codes)):
            sys.exit(f"{file_name}: codes repeated or out of order")
        lines.append(f"const ReferenceRow {array}[] = {{")
        for code, name in rows:
            lines.append(f"    {{{code}, {c_string(name)}}},")
        lines.append("};")
        lines.append("")
    accessors = [f"std::span<const ReferenceRow> {accessor}() {{ return {array}; }}"
                 for array, accessor, _ in TABLES]
    write_source(output, "gen_reference_tables.py",
                 "the published lists of the reference tables",
                 "common/codetables/reference_tables_data.h", "rd::reference", lines, accessors)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
