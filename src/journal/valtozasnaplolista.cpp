/*
 * Turns change-log rows into what the log list and its Excel export show. Each row holds its
 * before and after states as JSON texts. A state with a "CIM" key is a setting; any other
 * non-empty state is a voucher, read column by column from the Penzmozgasok schema. NaploMezok
 * builds caption/before/after triples, and NaploValtozas condenses them into the one-line change
 * text. NaploListaCella picks one cell by list column. ValtozasnaploExcelIras writes the list
 * columns plus two multi-line before/after columns with libxlsxwriter.
 */
#include "valtozasnaplolista.h"

#include "beallitasertek.h"
#include "beallitasok.h"
#include "naplolista.h"
#include "nyilvantartasnezet.h"
#include "schema.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString DatumFormatum = u"yyyy.MM.dd."_s;

QString uresJelolve(const QString &ertek)
{
    // Marks an empty side of a change, so a cleared field reads "x → (üres)".
    return ertek.isEmpty() ? u"(üres)"_s : ertek;
}

QJsonObject allapot(const QString &json)
{
    // Malformed JSON gives a document whose object() is empty, so a broken state is treated like a
    // missing one.
    return json.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(json.toUtf8()).object();
}

// A setting's state (BeallitasNaploAllapot) has its name under "CIM".
bool beallitasAllapot(const QJsonObject &o)
{
    return o.contains(u"CIM"_s);
}

// The caption of a voucher column: the register's, or the few it never shows.
QString bizonylatFelirat(const QString &mezo)
{
    // Built once on first use: three fixed captions, then every non-empty caption of the full
    // register. insert replaces a key that is already present.
    static const QHash<QString, QString> feliratok = [] {
        QHash<QString, QString> h{
            {u"TIPUS"_s, u"Típus"_s}, {u"SORSZAM"_s, u"Sorszám"_s}, {u"RONTOTT"_s, u"Rontott"_s}};
        for (const NaploOszlopLeiras &l : NaploOszlopok(NaploMod::Teljes))
            if (!l.felirat.isEmpty())
                h.insert(NaploOszlopNev(l.oszlop), l.felirat);
        return h;
    }();
    // A column without a caption falls back to its own name.
    return feliratok.value(mezo, mezo);
}

// A stored value (NaploAllapot's text) as the register shows it.
QString bizonylatErtek(const ColumnDef &c, const QJsonValue &v)
{
    // RONTOTT is checked before the null test: a missing or null value has an empty toString and
    // reads "nem", while any non-empty text reads "igen".
    if (c.name == u"RONTOTT"_s)
        return v.toString().isEmpty() ? u"nem"_s : u"igen"_s;
    if (v.isNull() || v.isUndefined())
        return {};
    // Values are read as JSON strings. A Money column's text is parsed as a raw integer, and a
    // Date column's as yyyy-MM-dd. An unparsable date yields an invalid QDate, which formats to an
    // empty text.
    const QString s = v.toString();
    if (c.name == u"TIPUS"_s)
        return s == u"B"_s ? u"Bevétel"_s : s == u"K"_s ? u"Kiadás"_s : s;
    switch (c.type) {
    case ColumnType::Money:
        return NaploOsszegSzoveg(Money::fromRaw(s.toLongLong()));
    case ColumnType::Date:
        return QDate::fromString(s, u"yyyy-MM-dd"_s).toString(DatumFormatum);
    default:
        return s;
    }
}

// A logged setting's stored text as the settings window shows it; its name likewise.
QString beallitasErtek(const QString &cim, const QString &ertek)
{
    namespace b = beallitas;
    // Each recognised setting is read by its own typed reader. Any other setting shows its stored
    // text unchanged.
    if (cim == b::LezartIdoszak.nev) {
        const QDate nap = b::Ertek(b::LezartIdoszak, ertek);
        return nap.isValid() ? nap.toString(DatumFormatum) : u"nincs lezárva"_s;
    }
    if (cim == b::KulonSorszam.nev)
        return b::Ertek(b::KulonSorszam, ertek) ? u"igen"_s : u"nem"_s;
    if (cim == b::SzigoruUzemmod.nev)
        return b::Ertek(b::SzigoruUzemmod, ertek) ? u"igen"_s : u"nem"_s;
    return ertek;
}

QString beallitasFelirat(const QString &cim)
{
    return cim == beallitas::LezartIdoszak.nev ? u"Lezárt időszak"_s : cim;
}

bool rejtettMezo(const QString &mezo)
{
    // ID and BUILDNO are never listed, so they are neither shown nor counted as a change.
    return mezo == u"ID"_s || mezo == u"BUILDNO"_s;
}

// A new or deleted voucher in short: type, date, partner, total.
QString bizonylatRoviden(const QJsonObject &o)
{
    const TableDef &t = schema::Penzmozgasok();
    // Looks the column up by name so the value gets that column's formatting. A name missing from
    // the schema gives an empty part.
    const auto ertek = [&](const QString &mezo) {
        for (const ColumnDef &c : t.columns)
            if (c.name == mezo)
                return bizonylatErtek(c, o.value(mezo));
        return QString();
    };
    // Only one total is shown: BEVETEL for type "B", KIADAS for any other type.
    const bool bevetel = o.value(u"TIPUS"_s).toString() == u"B"_s;
    QStringList reszek{ertek(u"TIPUS"_s), ertek(u"DATUM"_s), ertek(u"UGYFELNEV"_s),
                       ertek(bevetel ? u"BEVETEL"_s : u"KIADAS"_s)};
    if (ertek(u"RONTOTT"_s) == u"igen"_s)
        reszek << u"rontott"_s;
    // Empty parts, such as a missing partner name, are dropped so the join never yields ", ,".
    reszek.removeAll(QString());
    return reszek.join(u", "_s);
}

// One "caption: value" line per non-empty field of the chosen side, for the Excel before/after
// cells.
QString allapotSorok(const QList<NaploMezo> &mezok, bool elotte)
{
    QStringList sorok;
    for (const NaploMezo &m : mezok) {
        const QString &e = elotte ? m.elotte : m.utana;
        if (!e.isEmpty())
            sorok << m.felirat + u": "_s + e;
    }
    return sorok.join(u'\n');
}

} // namespace

QList<NaploMezo> NaploMezok(const NaploRekord &sor)
{
    const QJsonObject elotte = allapot(sor.elotte);
    const QJsonObject utana = allapot(sor.utana);
    QList<NaploMezo> mezok;
    // A setting is recognised on either side, so an added or removed setting still takes this
    // branch. The name comes from the after state when it holds one.
    if (beallitasAllapot(elotte) || beallitasAllapot(utana)) {
        const QString cim = (beallitasAllapot(utana) ? utana : elotte).value(u"CIM"_s).toString();
        const auto ertek = [&cim](const QJsonObject &o) {
            return o.isEmpty() ? QString() : beallitasErtek(cim, o.value(u"ERTEK"_s).toString());
        };
        mezok.append({beallitasFelirat(cim), ertek(elotte), ertek(utana)});
        return mezok;
    }
    // With neither state there are no fields, and NaploValtozas then returns an empty change text.
    if (elotte.isEmpty() && utana.isEmpty())
        return mezok;
    // Every visible schema column gets an entry, changed or not. A missing side gives empty texts,
    // which allapotSorok skips.
    for (const ColumnDef &c : schema::Penzmozgasok().columns) {
        if (rejtettMezo(c.name))
            continue;
        mezok.append({bizonylatFelirat(c.name),
                      elotte.isEmpty() ? QString() : bizonylatErtek(c, elotte.value(c.name)),
                      utana.isEmpty() ? QString() : bizonylatErtek(c, utana.value(c.name))});
    }
    return mezok;
}

QString NaploValtozas(const NaploRekord &sor)
{
    const QList<NaploMezo> mezok = NaploMezok(sor);
    if (mezok.isEmpty())
        return {};
    const QJsonObject elotte = allapot(sor.elotte);
    const QJsonObject utana = allapot(sor.utana);
    const bool beallitas = beallitasAllapot(elotte) || beallitasAllapot(utana);
    // A voucher with one side empty was created or deleted, so the short summary of the side that
    // exists replaces a field list.
    if (!beallitas && (elotte.isEmpty() || utana.isEmpty()))
        return bizonylatRoviden(utana.isEmpty() ? elotte : utana);
    // Reached only for a setting without a before state: its single field is shown as caption and
    // new value.
    if (elotte.isEmpty())
        return mezok.first().felirat + u": "_s + uresJelolve(mezok.first().utana);
    QStringList valtozasok;
    // A removed setting also reaches this loop, with its missing value shown as "(üres)". Fields
    // for which valtozott() holds are joined with "; ".
    for (const NaploMezo &m : mezok)
        if (m.valtozott())
            valtozasok << m.felirat + u": "_s + uresJelolve(m.elotte) + u" → "_s + uresJelolve(m.utana);
    return valtozasok.join(u"; "_s);
}

QString NaploIdopontSzoveg(const QDateTime &ido)
{
    return ido.toString(u"yyyy.MM.dd. HH:mm:ss"_s);
}

const QList<NaploListaOszlopLeiras> &NaploListaOszlopok()
{
    using O = NaploListaOszlop;
    // This order is both the list's column order and the Excel column order. The number is the
    // column width that ValtozasnaploExcelIras sets.
    static const QList<NaploListaOszlopLeiras> oszlopok{
        {O::Azonosito, u"ID"_s, u"Azonosító"_s, 11, false},
        {O::Idopont, u"IDOPONT"_s, u"Időpont"_s, 20, false},
        {O::Felhasznalo, u"FELHASZNALO"_s, u"Felhasználó"_s, 14, true},
        {O::Munkaallomas, u"MUNKAALLOMAS"_s, u"Munkaállomás"_s, 14, true},
        {O::Muvelet, u"MUVELET"_s, u"Művelet"_s, 18, true},
        {O::Bizonylatszam, u"BIZONYLATSZAM"_s, u"Bizonylat"_s, 13, false},
        {O::Valtozas, u"VALTOZAS"_s, u"Változás"_s, 60, true},
        {O::Megjegyzes, u"MEGJEGYZES"_s, u"Megjegyzés"_s, 26, true},
    };
    return oszlopok;
}

QString NaploListaCella(const NaploRekord &sor, NaploListaOszlop oszlop)
{
    switch (oszlop) {
    case NaploListaOszlop::Azonosito:
        return QString::number(sor.id);
    case NaploListaOszlop::Idopont:
        return NaploIdopontSzoveg(sor.ido);
    case NaploListaOszlop::Felhasznalo:
        return sor.felhasznalo;
    case NaploListaOszlop::Munkaallomas:
        return sor.munkaallomas;
    case NaploListaOszlop::Muvelet:
        return sor.muvelet;
    case NaploListaOszlop::Bizonylatszam:
        return sor.bizonylatszam;
    case NaploListaOszlop::Valtozas:
        return NaploValtozas(sor);
    case NaploListaOszlop::Megjegyzes:
        return sor.megjegyzes;
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QStringList NaploSzuroLeiras(const NaploFeltetel &szuro)
{
    QStringList sorok;
    // Either end being valid prints the line. An invalid end formats as an empty text, leaving
    // that side of the dash blank.
    if (szuro.tol.isValid() || szuro.ig.isValid())
        sorok << u"Időszak: "_s + szuro.tol.toString(DatumFormatum) + u" - "_s +
                     szuro.ig.toString(DatumFormatum);
    if (!szuro.felhasznalo.isEmpty())
        sorok << u"Felhasználó: "_s + szuro.felhasznalo;
    if (!szuro.muvelet.isEmpty())
        sorok << u"Művelet: "_s + szuro.muvelet;
    return sorok;
}

QString BizonylatTortenetCim(const QString &bizonylatszam)
{
    return bizonylatszam.isEmpty() ? u"A bizonylat története"_s
                                   : u"A(z) "_s + bizonylatszam + u" számú bizonylat története"_s;
}

ExcelEredmeny ValtozasnaploExcelIras(const QList<NaploRekord> &sorok, const QString &fajl)
{
    // One header row plus one row per record must fit within the sheet's row limit; otherwise
    // nothing is written.
    if (sorok.size() + 1 > qsizetype(LXW_ROW_MAX))
        return ExcelEredmeny::KeszitesHiba;
    return MunkafuzetIras(fajl, [&](lxw_workbook *munkafuzet) {
        lxw_worksheet *lap = workbook_add_worksheet(munkafuzet, "Munka1");
        lxw_format *felkover = workbook_add_format(munkafuzet);
        lxw_format *tordelt = workbook_add_format(munkafuzet);
        if (!lap || !felkover || !tordelt)
            return false;
        format_set_bold(felkover);
        format_set_text_wrap(tordelt);
        format_set_align(tordelt, LXW_ALIGN_VERTICAL_TOP);
        // ok collects each call's result without stopping, because the call sits before "&& ok".
        // The sheet is filled as far as it can be, and the lambda returns false if any call
        // failed.
        bool ok = true;
        const auto szoveg = [&](lxw_row_t sor, lxw_col_t oszlop, const QString &s, lxw_format *f) {
            // Empty texts are skipped, leaving blank cells.
            if (!s.isEmpty())
                ok =
                    worksheet_write_string(lap, sor, oszlop, s.toUtf8().constData(), f) == LXW_NO_ERROR && ok;
        };
        const QList<NaploListaOszlopLeiras> &oszlopok = NaploListaOszlopok();
        // The two state columns follow the list columns: with eight list columns they take indexes
        // 8 and 9.
        const lxw_col_t allapotOszlop = lxw_col_t(oszlopok.size());
        for (qsizetype c = 0; c < oszlopok.size(); ++c)
            ok = worksheet_set_column(lap, lxw_col_t(c), lxw_col_t(c), oszlopok.at(c).szelesseg, nullptr) ==
                     LXW_NO_ERROR &&
                 ok;
        ok = worksheet_set_column(lap, allapotOszlop, allapotOszlop + 1, 40, nullptr) == LXW_NO_ERROR && ok;
        for (qsizetype c = 0; c < oszlopok.size(); ++c)
            szoveg(0, lxw_col_t(c), oszlopok.at(c).felirat, felkover);
        szoveg(0, allapotOszlop, u"Előtte"_s, felkover);
        szoveg(0, allapotOszlop + 1, u"Utána"_s, felkover);
        // Row 0 holds the bold headers, so records start at row 1.
        lxw_row_t r = 1;
        for (const NaploRekord &sor : sorok) {
            for (qsizetype c = 0; c < oszlopok.size(); ++c)
                szoveg(r, lxw_col_t(c), NaploListaCella(sor, oszlopok.at(c).oszlop), tordelt);
            // Computed once per row for both state cells. The change column computes it again
            // through NaploListaCella.
            const QList<NaploMezo> mezok = NaploMezok(sor);
            szoveg(r, allapotOszlop, allapotSorok(mezok, true), tordelt);
            szoveg(r, allapotOszlop + 1, allapotSorok(mezok, false), tordelt);
            ++r;
        }
        return ok;
    });
}

} // namespace tb
