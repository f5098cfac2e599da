"""Prints an XLSX workbook as JSON, as a reader of the file sees it: for each sheet its
name, frozen panes, filter range, column widths and every cell with its type
("n" number, "d" date-time as dd/mm/yyyy hh:mm, "s" text, null for an empty cell)
and whether its font is bold."""
import datetime
import json
import sys

import openpyxl


def cell(c):
    v = c.value
    if v is None:
        return None
    if isinstance(v, bool):
        kind, text = "b", str(v)
    elif isinstance(v, (int, float)):
        kind, text = "n", repr(float(v))
    elif isinstance(v, datetime.datetime):
        kind, text = "d", v.strftime("%d/%m/%Y %H:%M")
    else:
        kind, text = "s", str(v)
    return {"t": kind, "v": text, "b": bool(c.font.b)}


book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for ws in book.worksheets:
    sheets.append({
        "name": ws.title,
        "freeze": ws.freeze_panes,
        "filter": ws.auto_filter.ref,
        "widths": {k: d.width for k, d in ws.column_dimensions.items()},
        "cells": [[cell(c) for c in row] for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=ws.max_column)],
    })
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)
