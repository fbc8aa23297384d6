#!/usr/bin/env python3
"""Writes the toolbar icons of VELDORAN (24 x 24 SVG, simple strokes on a
transparent ground). Run from this folder; the files are committed."""

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
INK = '#1d3a5f'
WATER = '#2f7fd0'
RED = '#c0392b'


def line(d, color=INK, width=1.6):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>'


def text(t, x=12, y=16, size=9, color=INK):
    return (f'<text x="{x}" y="{y}" font-family="sans-serif" font-size="{size}" font-weight="bold" '
            f'text-anchor="middle" fill="{color}">{t}</text>')


def axes():
    return line('M4 3 V20 H21', INK, 1.4)


PAGE = line('M6 3 H14 L18 7 V21 H6 Z M14 3 V7 H18')
ICONS = {
    'new': PAGE + line('M9 14 H15 M12 11 V17', WATER),
    'open': line('M3 7 H9 L11 9 H20 V19 H3 Z') + line('M3 19 L6 12 H22 L19 19', WATER),
    'save': line('M4 4 H17 L20 7 V20 H4 Z M8 4 V9 H16 V4 M7 20 V14 H17 V20'),
    'print': line('M7 9 V3 H17 V9 M5 9 H19 V16 H5 Z M7 14 V21 H17 V14'),
    'preview': PAGE + '<circle cx="11" cy="13" r="3.2" fill="none" stroke="#2f7fd0" stroke-width="1.6"/>' +
               line('M13.5 15.5 L17 19', WATER),
    'undo': line('M9 6 L4 11 L9 16 M4 11 H14 A5 5 0 0 1 14 21 H11'),
    'redo': line('M15 6 L20 11 L15 16 M20 11 H10 A5 5 0 0 0 10 21 H13'),
    'aquifer': line('M2 8 H22', WATER) + '<rect x="2" y="11" width="20" height="8" fill="#cfe3f5" stroke="#1d3a5f" stroke-width="1.2"/>' +
               line('M5 15 H9 M12 15 H16', WATER, 1.2),
    'wells': line('M7 3 V21 M17 3 V21') + line('M5 3 H9 M15 3 H19', INK) + line('M7 14 V19 M17 12 V19', WATER, 3),
    'linear': axes() + line('M5 18 L20 5', WATER),
    'loglinear': axes() + line('M5 18 C8 9 13 7 20 6', WATER) + text('L', 15, 19, 7),
    'linearlog': axes() + line('M5 18 C12 17 16 12 20 4', WATER) + text('L', 8, 10, 7),
    'log': axes() + line('M5 18 L20 5', WATER) + text('log', 15, 19, 6),
    'derivative': axes() + line('M5 8 C9 17 13 17 20 12', RED) + line('M5 16 C10 12 14 8 20 5', WATER),
    'contour': '<ellipse cx="12" cy="12" rx="9" ry="6" fill="none" stroke="#1d3a5f" stroke-width="1.4"/>' +
               '<ellipse cx="12" cy="12" rx="5.5" ry="3.5" fill="none" stroke="#2f7fd0" stroke-width="1.4"/>' +
               '<circle cx="12" cy="12" r="1.2" fill="#2f7fd0"/>',
    'refresh': line('M19 8 A8 8 0 1 0 20 13') + line('M19 3 V8 H14'),
    'automatic': axes() + '<circle cx="8" cy="14" r="1.4" fill="#1d3a5f"/><circle cx="12" cy="10" r="1.4" fill="#1d3a5f"/>'
                 '<circle cx="17" cy="7" r="1.4" fill="#1d3a5f"/>' + line('M5 17 C9 12 13 9 20 6', RED) + text('A', 17, 18, 7, RED),
    'visual': axes() + line('M6 16 C10 10 14 8 20 7', WATER) + line('M13 13 L17 17 M15 12 L13 13 L14 15', RED),
    'toolbox': line('M3 9 H21 V20 H3 Z M9 9 V6 H15 V9 M3 13 H21') + line('M11 13 V15 H13 V13', WATER),
    'activecurves': axes() + line('M5 16 C9 10 14 8 20 7', WATER, 2.4) + line('M5 18 C9 14 14 12 20 11', INK, 1),
    'early': axes() + '<circle cx="7" cy="15" r="1.4" fill="#2f7fd0"/><circle cx="9" cy="12" r="1.4" fill="#2f7fd0"/>' +
             line('M5 18 L13 7', RED) + text('E', 17, 17, 7),
    'late': axes() + '<circle cx="16" cy="9" r="1.4" fill="#2f7fd0"/><circle cx="19" cy="7" r="1.4" fill="#2f7fd0"/>' +
            line('M11 13 L21 5', RED) + text('L', 8, 10, 7),
    'about': '<circle cx="12" cy="12" r="9" fill="none" stroke="#1d3a5f" stroke-width="1.6"/>' + text('i', 12, 17, 12, WATER),
    'whatsthis': line('M4 3 V17 L8 13 L11 20 L13 19 L10 12 H15 Z') + text('?', 18, 12, 9, WATER),
    'dataset': '<rect x="3" y="4" width="18" height="16" rx="1.5" fill="#ffffff" stroke="#1d3a5f" stroke-width="1.4"/>' +
               line('M6 16 C9 10 13 8 18 7', WATER),
}

for name, body in ICONS.items():
    with open(f'{name}.svg', 'w') as f:
        f.write(HEAD + body + '</svg>\n')
