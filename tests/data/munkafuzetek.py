#!/usr/bin/python3
"""Writes the workbooks the import tests read, into the folder named on the command line.

The same voucher rows go into an .xls (xlwt), an .xlsx (openpyxl) and an .ods (written here as
the zip of XML files the format is), so that every reader is checked against one table of
expectations (tests/tst_db_journal_import.cpp). Beside them: both date systems, files that are
not workbooks, and a crafted .xls that claims a cell at the last row and column of four sheets.

    munkafuzetek.py FOLDER [--nagy ROWS]   (--nagy: also nagy.xls / nagy.xlsx with ROWS rows, the
                                          import benchmark's workbooks)
    munkafuzetek.py --korpusz FOLDER       the seeds of the fuzz corpus (fuzz/korpusz)
"""
import datetime
import os
import re
import struct
import sys
import zipfile

import openpyxl
import xlwt

# Columns: A date, B partner, C document number, D gross amount, E title, F text, G attachments.
FEJLEC = ["Dátum", "Partner", "Számlaszám", "Bruttó", "Jogcím", "Megjegyzés", "Mell."]
D = datetime.date
HOSSZU_NEV = "Hosszú Nevű Partner " + "é" * 100  # 120 characters: cut to 100
SOROK = [
    # row 2: an ordinary row
    [D(2024, 3, 5), "Kovács Kft.", "SZ-001", 1232, "Áru", "számla", 1],
    # row 3: a negative amount: the other type
    [D(2024, 3, 5), "Szabó Bt.", "SZ-002", -1500, "Áru", "jóváírás", 2],
    # row 4: a fraction rounds half away from zero
    [D(2024, 3, 6), "Nagy Zrt.", "SZ-003", 1234.5, "Szolgáltatás", "", 1],
    # row 5: a date written as text in an order that is not certain (day or month first)
    ["03/05/2024", "Kiss Kft.", "SZ-004", 1000, "Áru", "", 1],
    # row 6: a future date
    [D(2099, 1, 1), "Tóth Kft.", "SZ-005", 1000, "Áru", "", 1],
    # row 7: no partner
    [D(2024, 3, 7), None, "SZ-006", 1000, "Áru", "", 1],
    # row 8: a partner longer than the column: cut, the row is kept
    [D(2024, 3, 7), HOSSZU_NEV, "SZ-007", 2000, "Áru", "", 1],
    # row 9: no document number
    [D(2024, 3, 8), "Varga Kft.", None, 1000, "Áru", "", 1],
    # row 10: amount 0
    [D(2024, 3, 8), "Molnár Kft.", "SZ-009", 0, "Áru", "", 1],
    # row 11: an amount that is not a number
    [D(2024, 3, 8), "Farkas Kft.", "SZ-010", "sok", "Áru", "", 1],
    # row 12: a date before 1980
    [D(1979, 12, 31), "Balogh Kft.", "SZ-011", 1000, "Áru", "", 1],
    # row 13: attachments out of range: 0 and a warning, the row is kept
    [D(2024, 3, 9), "Papp Kft.", "SZ-012", 3000, "Áru", "", 1000],
    # row 14: an empty title in the chosen title column
    [D(2024, 3, 9), "Lakatos Kft.", "SZ-013", 1000, None, "", 1],
    # row 15: line breaks and control characters in the texts
    [D(2024, 3, 10), "Takács\nés Társa\t", "SZ-014", 4000, "Áru", "első\r\nmásodik\x07", 1],
    # row 16: the amount as text with grouping and a decimal comma
    [D(2024, 3, 10), "Juhász Kft.", "SZ-015", "1 234,50", "Áru", "", 1],
    # row 17: an amount beyond the editor's 11 digits
    [D(2024, 3, 10), "Mészáros Kft.", "SZ-016", 1e20, "Áru", "", 1],
    # row 18: a document number given as a number
    [D(2024, 3, 11), "Oláh Kft.", 12345, 500, "Áru", "", 1],
]



class Hiba(str):
    """An error value of a cell (#DIV/0! ...), as a spreadsheet keeps a failed formula's result."""


class Keplet(str):
    """A formula whose result, kept in the file as Excel keeps it, is an error value."""


# Cells that need a second look: error values, and dates typed as text in the forms Hungarian
# spreadsheets keep them (tests/tst_journal_import.cpp).
CELLAK = [
    FEJLEC,
    # row 2: an error value for the amount
    [D(2024, 3, 5), "Osztó Kft.", "H-1", Hiba("#DIV/0!"), "Áru", "", 1],
    # rows 3-5: dates as text, year first
    ["2024.03.05.", "Pontos Kft.", "H-2", 100, "Áru", "", 1],
    ["2024. 03. 06.", "Szóközös Kft.", "H-3", 200, "Áru", "", 1],
    ["2024-03-07", "Kötőjeles Kft.", "H-4", 300, "Áru", "", 1],
    # row 6: an error value for the date
    [Hiba("#N/A"), "Hiányzó Kft.", "H-5", 400, "Áru", "", 1],
    # row 7: a date as text that is no day of the calendar
    ["2024.02.30.", "Nemlétező Kft.", "H-6", 500, "Áru", "", 1],
    # row 8: an error value in the text column: the text stays empty, the row is kept
    [D(2024, 3, 8), "Szöveghibás Kft.", "H-7", 600, "Áru", Hiba("#VALUE!"), 1],
    # row 9: a formula whose result is an error (written into the .xlsx only)
    [D(2024, 3, 9), "Képletes Kft.", "H-8", Keplet("1/0"), "Áru", "", 1],
]


# A few rows of the table: the fuzz corpus's seeds.
KICSI = [FEJLEC] + SOROK[:4] + [SOROK[14]]


def xls(utvonal, sorok, dates_1904=False):
    wb = xlwt.Workbook(encoding="utf-8")
    wb.dates_1904 = dates_1904
    ws = wb.add_sheet("Munka1")
    datum = xlwt.easyxf(num_format_str="yyyy.mm.dd")
    for r, sor in enumerate(sorok):
        for c, v in enumerate(sor):
            if v is None:
                continue
            if isinstance(v, D):
                ws.write(r, c, datetime.datetime(v.year, v.month, v.day), datum)
            elif isinstance(v, Hiba):
                ws.row(r).set_cell_error(c, {"#N/A": 42}.get(v, str(v)))  # xlwt knows #N/A by its code
            elif isinstance(v, Keplet):
                continue  # xlwt keeps no formula results
            else:
                ws.write(r, c, v)
    wb.save(utvonal)


def xlsx(utvonal, sorok, dates_1904=False, relativ=True, kozos=True):
    """openpyxl names the parts from the package root and keeps texts in the cells; with `relativ`
    and `kozos` the package is made as Excel and LibreOffice write it."""
    wb = openpyxl.Workbook()
    keplet_cimek = []
    if dates_1904:
        wb.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    ws = wb.active
    for r, sor in enumerate(sorok, start=1):
        for c, v in enumerate(sor, start=1):
            if v is not None:
                if isinstance(v, Keplet):
                    keplet_cimek.append("%s%d" % (openpyxl.utils.get_column_letter(c), r))
                    v = "=" + v
                elif isinstance(v, Hiba):
                    v = str(v)  # openpyxl writes an error code as an error cell (t="e")
                elif isinstance(v, str):  # the format has no room for other control characters
                    v = "".join(ch for ch in v if ch in "\t\n\r" or ord(ch) >= 0x20)
                cell = ws.cell(row=r, column=c, value=v)
                if isinstance(v, D):
                    cell.number_format = "yyyy.mm.dd"
    wb.save(utvonal)
    if keplet_cimek:
        keplet_eredmenyek(utvonal, keplet_cimek)
    if relativ or kozos:
        excel_alak(utvonal, relativ, kozos)


def excel_alak(utvonal, relativ, kozos):
    """Makes the package as Excel and LibreOffice write it: where openpyxl names the worksheets
    from the package root ("/xl/worksheets/sheet1.xml"), relative to the workbook (`relativ`);
    where it keeps texts in the cells ("inlineStr"), in the shared strings (`kozos`)."""
    with zipfile.ZipFile(utvonal) as z:
        tagok = [(i, z.read(i.filename)) for i in z.infolist()]
    szovegek = []

    def kozos_szoveg(m):
        szovegek.append(m.group(2))
        return b'<c r="%s" t="s"><v>%d</v></c>' % (m.group(1), len(szovegek) - 1)

    with zipfile.ZipFile(utvonal, "w", zipfile.ZIP_DEFLATED) as z:
        for info, adat in tagok:
            if info.filename == "xl/_rels/workbook.xml.rels":
                if relativ:
                    adat = adat.replace(b'Target="/xl/', b'Target="')
                if kozos:
                    adat = adat.replace(
                        b"</Relationships>",
                        b'<Relationship Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
                        b'sharedStrings" Target="sharedStrings.xml" Id="rIdSzovegek"/></Relationships>')
            elif info.filename == "[Content_Types].xml" and kozos:
                adat = adat.replace(
                    b"</Types>",
                    b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                    b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
            elif info.filename.startswith("xl/worksheets/") and kozos:
                adat = re.sub(rb'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is>(<t[^>]*>.*?</t>)</is></c>', kozos_szoveg,
                              adat, flags=re.S)
            z.writestr(info, adat)
        if kozos:
            z.writestr("xl/sharedStrings.xml",
                       b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" '
                       b'uniqueCount="%d">' % (len(szovegek), len(szovegek))
                       + b"".join(b"<si>%s</si>" % t for t in szovegek) + b"</sst>")


def keplet_eredmenyek(utvonal, cimek):
    """Gives the formula cells the error result Excel keeps beside the formula ("#DIV/0!")."""
    with zipfile.ZipFile(utvonal) as z:
        tagok = [(i, z.read(i.filename)) for i in z.infolist()]
    with zipfile.ZipFile(utvonal, "w", zipfile.ZIP_DEFLATED) as z:
        for info, adat in tagok:
            if info.filename.startswith("xl/worksheets/"):
                for cim in cimek:
                    adat = re.sub(rb'<c r="%s"( [^>]*)?><f>(.*?)</f>(<v\s*/>|<v>.*?</v>)?</c>' % cim.encode(),
                                  lambda m: b'<c r="%s" t="e"><f>%s</f><v>#DIV/0!</v></c>' % (cim.encode(), m.group(2)),
                                  adat)
            z.writestr(info, adat)


def beirt_formak(utvonal):
    """Inline-string cells as other writers make them: rich-text runs with a phonetic guide, an
    entity, an empty text, cells and a row without their address, beside a number cell."""
    xlsx(utvonal, [["x"]], relativ=False, kozos=False)
    adat = (b'<sheetData><row r="1">'
            b'<c r="A1" t="inlineStr"><is><r><t xml:space="preserve">Kov\xc3\xa1cs </t></r>'
            b'<r><rPr><b/></rPr><t>\xc3\xa9s T\xc3\xa1rsa</t></r><rPh sb="0" eb="1"><t>KO</t></rPh></is></c>'
            b'<c t="inlineStr"><is><t>B &amp; C</t></is></c>'
            b'<c r="D1" t="inlineStr"><is><t></t></is></c>'
            b'<c r="E1"><v>5</v></c>'
            b'<c t="inlineStr"><is><t>F</t></is></c>'
            b'</row><row><c t="inlineStr"><is><t>A2</t></is></c></row>'
            b'<row r="5"><c r="C5" t="inlineStr"><is><t>C5</t></is></c></row></sheetData>')
    with zipfile.ZipFile(utvonal) as z:
        tagok = [(i, z.read(i.filename)) for i in z.infolist()]
    with zipfile.ZipFile(utvonal, "w", zipfile.ZIP_DEFLATED) as z:
        for info, tag in tagok:
            if info.filename == "xl/worksheets/sheet1.xml":
                tag = re.sub(rb"<sheetData>.*</sheetData>", lambda _: adat, tag, flags=re.S)
            z.writestr(info, tag)


def ods(utvonal, sorok):
    def cella(v):
        if v is None:
            return "<table:table-cell/>"
        if isinstance(v, D):
            return ('<table:table-cell office:value-type="date" office:date-value="%s">'
                    "<text:p>%s</text:p></table:table-cell>" % (v.isoformat(), v.isoformat()))
        if isinstance(v, (int, float)):
            return ('<table:table-cell office:value-type="float" office:value="%r">'
                    "<text:p>%r</text:p></table:table-cell>" % (v, v))
        # As LibreOffice writes it: a paragraph per line, tabs as <text:tab/>.
        sorok = v.replace("\r\n", "\n").replace("&", "&amp;").replace("<", "&lt;").split("\n")
        bekezdesek = "".join("<text:p>%s</text:p>" % "".join("<text:tab/>" if ch == "\t" else ch for ch in sor
                                                            if ch == "\t" or ord(ch) >= 0x20)
                             for sor in sorok)
        return '<table:table-cell office:value-type="string">%s</table:table-cell>' % bekezdesek

    sorok_xml = "".join("<table:table-row>%s</table:table-row>" % "".join(cella(v) for v in sor) for sor in sorok)
    content = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
        'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
        '<office:body><office:spreadsheet><table:table table:name="Munka1">'
        + sorok_xml + "</table:table></office:spreadsheet></office:body></office:document-content>")
    manifest = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
        'manifest:version="1.2">'
        '<manifest:file-entry manifest:full-path="/" '
        'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
        '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
        "</manifest:manifest>")
    with zipfile.ZipFile(utvonal, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("META-INF/manifest.xml", manifest, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("Configurations2/accelerator/current.xml", "")  # empty, as LibreOffice leaves it


def nagy_sorok(n):
    """A year of settled invoices for the import benchmark: every row valid, dated on the working
    days of 2025 in order, 400 partners, unique document numbers, whole and half forints, one row
    in twenty negative (the other type)."""
    napok = [D(2025, 1, 1) + datetime.timedelta(days=i) for i in range(365)]
    napok = [d for d in napok if d.weekday() < 5]
    jogcimek = ["Áru", "Szolgáltatás", "Anyag", "Javítás", "Bérleti díj", "Szállítás"]
    honapok = ["január", "február", "március", "április", "május", "június", "július", "augusztus",
               "szeptember", "október", "november", "december"]
    sorok = []
    for i in range(n):
        d = napok[i * len(napok) // n]
        osszeg = 1000 + (i * 7919) % 250000 + (0.5 if i % 3 == 0 else 0)
        if i % 20 == 7:
            osszeg = -osszeg
        sorok.append([d, "Partner %03d Kft." % ((i * 37) % 400), "KSZ-2025/%06d" % (i + 1), osszeg,
                      jogcimek[i % len(jogcimek)], "számla kiegyenlítése, " + honapok[d.month - 1], 1 + i % 3])
    return sorok


def sorszam_1904(d):
    return (d - D(1904, 1, 1)).days


def valasz(cellak, sorok=18, oszlopok=7):
    """The reader program's answer in the form MunkalapDekodolas() reads (QDataStream, big endian)."""
    ki = b"TBT1" + struct.pack(">BBiiI", 0, 0, sorok, oszlopok, len(cellak))
    for sor, oszlop, tipus, ertek in cellak:
        ki += struct.pack(">iiB", sor, oszlop, tipus)
        if tipus == 1:
            ki += struct.pack(">d", ertek)
        elif tipus in (2, 5):
            b = ertek.encode("utf-8")
            ki += struct.pack(">I", len(b)) + b
        elif tipus == 3:
            ki += struct.pack(">q", ertek)
        elif tipus == 4:
            ki += struct.pack(">B", ertek)
    return ki


def rongalt_betutipus(forras, cel):
    """An .xls whose fourth font record has 68 bytes 0xff pushed into it: FreeXL reads beyond a
    buffer of its own on it (found by the fuzzer)."""
    with open(forras, "rb") as f:
        tartalom = f.read()
    hol = [m.start() for m in re.finditer(re.escape(b"\x31\x00\x15\x00"), tartalom)][3] + 5
    with open(cel, "wb") as f:
        f.write(tartalom[:hol] + b"\xff" * 68 + tartalom[hol:])


def tulmeretes(forras, cel):
    """A package whose central directory claims 3 GB packed for its styles: a reader that makes
    room for the claim before reading runs out of memory (found by the fuzzer)."""
    with open(forras, "rb") as f:
        tartalom = bytearray(f.read())
    struct.pack_into("<I", tartalom, kozponti_bejegyzes(tartalom, b"xl/styles.xml") + 20, 3272059008)
    with open(cel, "wb") as f:
        f.write(tartalom)


def kozponti_bejegyzes(tartalom, nev):
    """The offset of a part's entry in the central directory of a zip archive."""
    hol = tartalom.rfind(b"PK\x01\x02")
    while tartalom[hol + 46:hol + 46 + len(nev)] != nev:
        hol = tartalom.rfind(b"PK\x01\x02", 0, hol)
    return hol


def kozponti_bejegyzesek(tartalom, hol):
    """The offsets of the entries of the central directory starting at `hol`."""
    ki = []
    while tartalom[hol:hol + 4] == b"PK\x01\x02":
        ki.append(hol)
        hol += 46 + sum(struct.unpack_from("<HHH", tartalom, hol + 28))
    return ki


def kevesebb_bejegyzes(forras, cel):
    """A package whose directory counts one part of the ones it holds, the others claiming 1.5 GB
    unpacked: a reader that reads on past the count (liborcus does) makes room for the claims."""
    with open(forras, "rb") as f:
        tartalom = bytearray(f.read())
    vege = tartalom.rfind(b"PK\x05\x06")
    for hol in kozponti_bejegyzesek(tartalom, struct.unpack_from("<I", tartalom, vege + 16)[0])[1:]:
        struct.pack_into("<I", tartalom, hol + 24, 0x60000000)
    struct.pack_into("<HH", tartalom, vege + 8, 1, 1)
    with open(cel, "wb") as f:
        f.write(tartalom)


def masodik_konyvtar(forras, cel):
    """A package with a second central directory before its own, the same parts claiming 1.5 GB
    unpacked there, and an end record ending in a disk number of 6: liborcus 0.17, searching back
    for the end record's signature (ending in 6), passes over it and reads the second directory."""
    with open(forras, "rb") as f:
        tartalom = bytearray(f.read())
    vege = tartalom.rfind(b"PK\x05\x06")
    meret, hol = struct.unpack_from("<II", tartalom, vege + 12)
    masodik = bytearray(tartalom[hol:hol + meret])
    for b in kozponti_bejegyzesek(masodik, 0):
        struct.pack_into("<I", masodik, b + 24, 0x60000000)
    masodik += tartalom[vege:vege + 20] + b"\0\0"  # its end record, pointing at it, no comment
    struct.pack_into("<I", tartalom, vege + 16, hol + len(masodik))
    struct.pack_into("<H", tartalom, vege + 4, 6)
    with open(cel, "wb") as f:
        f.write(tartalom[:hol] + masodik + tartalom[hol:])


def rovidebb_resz(forras, cel):
    """A package whose shared strings unpack 90 bytes shorter than their entry claims (found by
    the fuzzer: a reader that trusts the claim reads memory it never filled)."""
    with open(forras, "rb") as f:
        tartalom = bytearray(f.read())
    hol = kozponti_bejegyzes(tartalom, b"xl/sharedStrings.xml")
    struct.pack_into("<I", tartalom, hol + 24, struct.unpack_from("<I", tartalom, hol + 24)[0] + 90)
    with open(cel, "wb") as f:
        f.write(tartalom)


def rossz_ellenorzoosszeg(forras, cel):
    """A package stored uncompressed with one letter of its texts changed behind its checksum."""
    tarolt(forras, cel)
    with open(cel, "rb") as f:
        tartalom = f.read()
    with open(cel, "wb") as f:
        f.write(tartalom.replace(b">Partner<", b">Pxrtner<", 1))


def tarolt(forras, cel):
    """A copy of a package with its parts stored uncompressed, so that the fuzzer's changes
    reach the XML; without the theme, which no reader looks at."""
    with zipfile.ZipFile(forras) as be, zipfile.ZipFile(cel, "w", zipfile.ZIP_STORED) as z:
        for info in be.infolist():
            if "theme" not in info.filename:
                z.writestr(info.filename, be.read(info.filename))


def korpusz(ki):
    os.makedirs(ki, exist_ok=True)
    p = lambda nev: os.path.join(ki, nev)
    kicsi = KICSI
    xls(p("kicsi.xls"), kicsi)
    rongalt_betutipus(p("kicsi.xls"), p("rongalt-betutipus.xls"))
    xlsx(p("kicsi.xlsx"), kicsi)
    xlsx(p("kicsi-openpyxl.xlsx"), kicsi, relativ=False, kozos=False)
    tulmeretes(p("kicsi-openpyxl.xlsx"), p("tulmeretes.xlsx"))
    kevesebb_bejegyzes(p("kicsi.xlsx"), p("kevesebb-bejegyzes.xlsx"))
    masodik_konyvtar(p("kicsi.xlsx"), p("masodik-konyvtar.xlsx"))
    beirt_formak(p("beirt-formak.xlsx"))
    ods(p("kicsi.ods"), kicsi)
    for nev in ("kicsi.xlsx", "kicsi-openpyxl.xlsx", "kicsi.ods"):
        tarolt(p(nev), p(nev.replace(".", "-tarolt.")))
    xls(p("datum1904.xls"), [FEJLEC, [D(2024, 3, 5), "A", "B", 1]], True)
    with open(p("valasz.bin"), "wb") as f:
        f.write(valasz([(2, 0, 3, 2460375), (2, 1, 2, "Kovács Kft."), (2, 3, 1, -1234.5), (3, 3, 5, "#DIV/0!"),
                        (4, 2, 4, 1)]))
    for nev, adat in (("osszeg-szoveg.bin", struct.pack("<d", 1234.5) + "1 234,50 Ft".encode()),
                      ("nan.bin", struct.pack("<d", float("nan")) + "\u2028\x07é".encode()),
                      ("vegtelen.bin", struct.pack("<d", float("inf")) + b"\xff\xfe"),
                      ("datumszam.bin", struct.pack("<d", 45356.75) + "2024.03.05".encode())):
        with open(p(nev), "wb") as f:
            f.write(adat)


def main():
    if sys.argv[1] == "--korpusz":
        korpusz(sys.argv[2])
        return
    ki = sys.argv[1]
    os.makedirs(ki, exist_ok=True)
    p = lambda nev: os.path.join(ki, nev)
    sorok = [FEJLEC] + SOROK
    xls(p("bevetelek.xls"), sorok)
    xlsx(p("bevetelek.xlsx"), sorok)
    ods(p("bevetelek.ods"), sorok)
    # The same rows as openpyxl writes them, and each of its two differences alone.
    xlsx(p("bevetelek-openpyxl.xlsx"), sorok, relativ=False, kozos=False)
    xlsx(p("bevetelek-abszolut.xlsx"), sorok, relativ=False, kozos=True)
    xlsx(p("bevetelek-beirt.xlsx"), sorok, relativ=True, kozos=False)
    beirt_formak(p("beirt-formak.xlsx"))
    tulmeretes(p("bevetelek-openpyxl.xlsx"), p("tulmeretes.xlsx"))
    rovidebb_resz(p("bevetelek.xlsx"), p("rovidebb-resz.xlsx"))
    kevesebb_bejegyzes(p("bevetelek.xlsx"), p("kevesebb-bejegyzes.xlsx"))
    masodik_konyvtar(p("bevetelek.xlsx"), p("masodik-konyvtar.xlsx"))
    rossz_ellenorzoosszeg(p("bevetelek.xlsx"), p("rossz-ellenorzoosszeg.xlsx"))

    # Both date systems: a date cell and a plain serial number of the workbook's system.
    for d1904 in (False, True):
        nap = D(2024, 3, 5)
        szam = sorszam_1904(nap) if d1904 else (nap - D(1899, 12, 30)).days
        datumok = [FEJLEC, [nap, "Dátumcella Kft.", "D-1", 100], [szam, "Sorszám Kft.", "D-2", 200]]
        nev = "datum1904" if d1904 else "datum1900"
        xls(p(nev + ".xls"), datumok, d1904)
        xlsx(p(nev + ".xlsx"), datumok, d1904)

    xls(p("cellak.xls"), CELLAK)
    xlsx(p("cellak.xlsx"), CELLAK)

    # Not workbooks.
    open(p("ures.xls"), "wb").close()
    with zipfile.ZipFile(p("atnevezett.xlsx"), "w") as z:
        z.writestr("olvassel.txt", "Ez egy tömörített mappa, nem táblázat.")
    with open(p("jegyzet.txt"), "w", encoding="utf-8") as f:
        f.write("Nem táblázat.\n")
    with open(p("szoveg.xls"), "w", encoding="utf-8") as f:
        f.write("Dátum;Partner;Összeg\n2024.03.05;Kovács;1000\n")
    for nev in ("bevetelek.xls", "bevetelek.xlsx"):
        with open(p(nev), "rb") as f:
            tartalom = f.read()
        with open(p("csonka" + os.path.splitext(nev)[1]), "wb") as f:
            f.write(tartalom[: len(tartalom) // 2])

    xls(p("kicsi.xls"), KICSI)
    rongalt_betutipus(p("kicsi.xls"), p("rongalt-betutipus.xls"))

    # A small file whose sheets claim the last cell of the format: a reader that makes room for
    # every cell it claims needs a gigabyte.
    wb = xlwt.Workbook()
    for n in range(4):
        ws = wb.add_sheet("Lap%d" % (n + 1))
        ws.write(0, 0, 1)
        ws.write(65535, 255, 1)
    wb.save(p("oriasi.xls"))

    if "--nagy" in sys.argv:
        n = int(sys.argv[sys.argv.index("--nagy") + 1])
        nagy = [FEJLEC] + nagy_sorok(n)
        xls(p("nagy.xls"), nagy)
        xlsx(p("nagy.xlsx"), nagy)

if __name__ == "__main__":
    main()
