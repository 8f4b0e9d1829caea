/*
 * Turns the cash movements of a date range into ledger lines and writes them as CSV or as a
 * workbook. FokonyviAtadasOsszeallitas reads the vouchers in day and numbering order. It makes one
 * FokonyviTetel for each non-empty item, plus one for any rounding, and takes the debit and credit
 * accounts from the title's JOGCIM entry. It totals the non-voided lines and gathers the titles
 * that have no account. FokonyviAtadasKeszitese runs the user's side: the permission check, two
 * questions, the file choice, then the CSV or xlsx writer picked by the file's ending. Both
 * writers use the headings from FokonyviFejlec and replace the target only when it was written
 * whole.
 */
#include "fokonyviatadas.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hungarian.h"
#include "jogosultsag.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "schema.h"
#include "services.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The ledger account of each title, by its key.
QHash<QString, QString> jogcimSzamlak(QSqlDatabase db)
{
    // Keyed by MEGNEVEZES_KULCS as stored. A null account becomes an empty string, and the account
    // is trimmed, so a blank account counts as missing. On duplicate keys the row read last wins,
    // because insert replaces.
    QHash<QString, QString> szamlak;
    QSqlQuery q = execBound(db, u"SELECT MEGNEVEZES_KULCS, FOKONYVISZAM FROM JOGCIM"_s);
    while (q.next())
        szamlak.insert(q.value(0).toString(),
                       q.value(1).isNull() ? QString() : q.value(1).toString().trimmed());
    return szamlak;
}

// Quotes a field only when it holds the separator, a quote or a line break, and doubles any quote
// inside it: a"b;c becomes "a""b;c".
QString csvMezo(const QString &s)
{
    if (!s.contains(u';') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r'))
        return s;
    QString idezett = s;
    idezett.replace(u"\""_s, u"\"\""_s);
    return u'"' + idezett + u'"';
}

} // namespace

// With separate numbering (be.kulon) the rows of a day are grouped by type, so each numbering
// sequence stays together.
FokonyviAtadas FokonyviAtadasOsszeallitas(Penztarkonyv &konyv, const QDate &tol, const QDate &ig,
                                          RontottKezeles rontottak)
{
    QSqlDatabase db = konyv.db();
    const KonyvBeallitasok be = konyv.beallitasok();
    FokonyviAtadas a;
    a.tol = tol;
    a.ig = ig;
    a.penztarSzamla = CegBeallitasok(db).read(beallitas::PenztarFokonyviSzam).trimmed();
    const QHash<QString, QString> szamlak = jogcimSzamlak(db);
    const TableDef &t = schema::Penzmozgasok();
    QSqlQuery q = execBound(db,
                            u"SELECT "_s + t.columnList() + u" FROM "_s + t.name +
                                u" WHERE DATUM >= ? AND DATUM <= ? ORDER BY DATUM, "_s +
                                (be.kulon ? u"TIPUS, SORSZAM, ID"_s : u"SORSZAM, ID"_s),
                            {tol, ig});
    QStringList hianyzo;
    while (q.next()) {
        const Bizonylat b = BizonylatSorbol(q);
        // With Kihagy a voided voucher gives no lines at all. With Jelol its lines are listed, but
        // they stay out of the totals and out of the missing-account list.
        if (b.rontott && rontottak == RontottKezeles::Kihagy)
            continue;
        const bool bevetel = b.tipus == Bevetel;
        const auto sor = [&](const QString &jogcim, const QString &szoveg, Money osszeg) {
            FokonyviTetel f;
            f.datum = b.datum;
            f.bizonylatszam = BizonylatSorszamSzoveg(be.formatum, b.tipus, b.sorszam, b.datum);
            f.partner = b.ugyfelnev;
            f.szoveg = szoveg;
            f.jogcim = jogcim;
            // The account is looked up by the key form of the trimmed title, but the missing list
            // keeps the title as written on the item.
            const QString szamla = szamlak.value(schema::nevKulcs(jogcim.trimmed()));
            if (szamla.isEmpty() && !b.rontott && !hianyzo.contains(jogcim))
                hianyzo << jogcim;
            // Income puts cash on the debit side and the title's account on the credit side; an
            // expense is the other way round.
            f.tartozik = bevetel ? a.penztarSzamla : szamla;
            f.kovetel = bevetel ? szamla : a.penztarSzamla;
            if (szamla.isEmpty())
                (bevetel ? f.kovetel : f.tartozik).clear();
            f.osszeg = osszeg;
            f.bevetel = bevetel;
            f.rontott = b.rontott;
            if (!b.rontott)
                (bevetel ? a.bevetelOsszesen : a.kiadasOsszesen) += osszeg;
            a.tetelek << f;
        };
        // Holds the title of the first non-empty item; it stays empty when every item is empty,
        // and the rounding line then gets an empty title.
        QString elsoJogcim;
        for (const BizonylatTetel &tetel : b.tetelek) {
            if (tetel.ures())
                continue;
            if (elsoJogcim.isEmpty())
                elsoJogcim = tetel.jogcim;
            // A blank item text is replaced by the title, so every line has text.
            sor(tetel.jogcim, tetel.szoveg.trimmed().isEmpty() ? tetel.jogcim : tetel.szoveg, tetel.osszeg);
        }
        // The cash rounding goes with the first item's title, so the lines add up to the voucher.
        if (const Money kerekites = b.kerekites(); !kerekites.isZero())
            sor(elsoJogcim, u"Kerekítés"_s, kerekites);
    }
    // The missing titles are sorted in Hungarian order for the question shown to the user.
    hungarian::sort(hianyzo);
    a.szamlaNelkuliJogcimek = hianyzo;
    return a;
}

// Lists one title per line between the explanation and the question.
QString SzamlaNelkuliJogcimekKerdes(const QStringList &jogcimek)
{
    return u"Az alábbi jogcímekhez nincs főkönyvi számla megadva, ezért tételeik ellenszámla nélkül "
           u"kerülnek az átadásba:\n\n"_s +
           jogcimek.join(u'\n') +
           u"\n\nA számlát a Törzsadatok / Jogcímek ablakban adhatja meg.\nFolytatja az átadást?"_s;
}

// Nine headings in the same order as the nine fields each writer puts on a line; the hand-off's
// contents do not change them.
QStringList FokonyviFejlec(const FokonyviAtadas &)
{
    return {u"Dátum"_s,    u"Bizonylatszám"_s, u"Partner"_s, u"Szöveg"_s, u"Jogcím"_s,
            u"Tartozik"_s, u"Követel"_s,       u"Összeg"_s,  u"Rontott"_s};
}

// Drops trailing zeros, then a lone decimal point, then turns the point into a comma: "-12.50"
// becomes "-12.5" and then "-12,5".
QString CsvOsszeg(Money m)
{
    QString s = m.toPlainString();
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    s.replace(u'.', u',');
    return s;
}

// Fields are separated by ';' and lines end in CRLF. Dates are written as yyyy.MM.dd. The amount
// needs no quoting, since it has a comma but no ';'.
bool FokonyviCsvIras(const FokonyviAtadas &a, const QString &fajl)
{
    QString szoveg;
    szoveg += FokonyviFejlec(a).join(u';') + u"\r\n"_s;
    for (const FokonyviTetel &f : a.tetelek)
        szoveg += QStringList{f.datum.toString(u"yyyy.MM.dd."_s),
                              csvMezo(f.bizonylatszam),
                              csvMezo(f.partner),
                              csvMezo(f.szoveg),
                              csvMezo(f.jogcim),
                              csvMezo(f.tartozik),
                              csvMezo(f.kovetel),
                              CsvOsszeg(f.osszeg),
                              f.rontott ? u"rontott"_s : QString()}
                      .join(u';') +
                  u"\r\n"_s;
    // QSaveFile writes to a temporary file. The target is replaced only by commit(), so an
    // abandoned write leaves any earlier file as it was.
    QSaveFile cel(fajl);
    if (!cel.open(QIODevice::WriteOnly))
        return false;
    // The prefix goes before the UTF-8 text, and everything is written in one call.
    const QByteArray tartalom = QByteArray("\xEF\xBB\xBF") + szoveg.toUtf8();
    // A short write cancels the save instead of committing a cut-off file.
    if (cel.write(tartalom) != tartalom.size()) {
        cel.cancelWriting();
        return false;
    }
    return cel.commit();
}

ExcelEredmeny FokonyviXlsxIras(const FokonyviAtadas &a, const QString &fajl)
{
    // Rows used are the heading, one per line and two total rows, so the last index is size + 2
    // and must be below LXW_ROW_MAX. This is checked before any workbook is made.
    if (a.tetelek.size() + 3 > qsizetype(LXW_ROW_MAX))
        return ExcelEredmeny::KeszitesHiba;
    return MunkafuzetIras(fajl, [&](lxw_workbook *munkafuzet) {
        lxw_worksheet *lap = workbook_add_worksheet(munkafuzet, "Munka1");
        lxw_format *felkover = workbook_add_format(munkafuzet);
        lxw_format *datum = workbook_add_format(munkafuzet);
        lxw_format *osszeg = workbook_add_format(munkafuzet);
        lxw_format *osszegFelkover = workbook_add_format(munkafuzet);
        // Returning false makes MunkafuzetIras report a failure and leave the file untouched.
        if (!lap || !felkover || !datum || !osszeg || !osszegFelkover)
            return false;
        format_set_bold(felkover);
        format_set_num_format(datum, ExcelDatumFormatum);
        format_set_num_format(osszeg, ExcelOsszegFormatum);
        format_set_num_format(osszegFelkover, ExcelOsszegFormatum);
        format_set_bold(osszegFelkover);
        // The write is evaluated before "&& ok", so every cell is still attempted after a failure
        // and the first failure is kept.
        bool ok = true;
        // Empty texts are skipped, which leaves the cell blank rather than holding an empty
        // string.
        const auto szoveg = [&](lxw_row_t sor, lxw_col_t oszlop, const QString &s, lxw_format *f = nullptr) {
            if (!s.isEmpty())
                ok =
                    worksheet_write_string(lap, sor, oszlop, s.toUtf8().constData(), f) == LXW_NO_ERROR && ok;
        };
        const QStringList fejlec = FokonyviFejlec(a);
        for (qsizetype c = 0; c < fejlec.size(); ++c)
            szoveg(0, lxw_col_t(c), fejlec.at(c), felkover);
        lxw_row_t sor = 1;
        for (const FokonyviTetel &f : a.tetelek) {
            // A date with zero time, shown through the date format.
            lxw_datetime dt{f.datum.year(), f.datum.month(), f.datum.day(), 0, 0, 0.0};
            ok = worksheet_write_datetime(lap, sor, 0, &dt, datum) == LXW_NO_ERROR && ok;
            szoveg(sor, 1, f.bizonylatszam);
            szoveg(sor, 2, f.partner);
            szoveg(sor, 3, f.szoveg);
            szoveg(sor, 4, f.jogcim);
            szoveg(sor, 5, f.tartozik);
            szoveg(sor, 6, f.kovetel);
            // The amount goes in as a number, via ExcelOsszegSzam, so the sheet can add it up.
            ok = worksheet_write_number(lap, sor, 7, ExcelOsszegSzam(f.osszeg), osszeg) == LXW_NO_ERROR && ok;
            if (f.rontott)
                szoveg(sor, 8, u"rontott"_s);
            ++sor;
        }
        // The totals: the income lines (cash debit) and the expense lines (cash credit).
        szoveg(sor, 3, u"Bevétel összesen (pénztár tartozik)"_s, felkover);
        // The totals go under the amount column, two rows below the last line, with their labels
        // in the text column.
        ok = worksheet_write_number(lap, sor, 7, ExcelOsszegSzam(a.bevetelOsszesen), osszegFelkover) ==
                 LXW_NO_ERROR &&
             ok;
        ++sor;
        szoveg(sor, 3, u"Kiadás összesen (pénztár követel)"_s, felkover);
        ok = worksheet_write_number(lap, sor, 7, ExcelOsszegSzam(a.kiadasOsszesen), osszegFelkover) ==
                 LXW_NO_ERROR &&
             ok;
        return ok;
    });
}

bool FokonyviAtadasKeszitese(AppContext &context, QObject *ablak, const QDate &tol, const QDate &ig)
{
    // Without the right to print lists, nothing is asked or read.
    if (!JogosultsagEllenorzes(context, funkcio::ListaNyomtatas))
        return false;
    using Answer = MessageService::Answer;
    // Any answer other than Yes, including the default No, leaves voided vouchers out.
    const RontottKezeles rontottak =
        context.uzenetek().question(u"A rontott bizonylatok megjelölve szerepeljenek az átadásban?\n"
                                    u"(Nem: a rontott bizonylatok kimaradnak.)"_s,
                                    u"Kérdés"_s, Answer::No) == Answer::Yes
            ? RontottKezeles::Jelol
            : RontottKezeles::Kihagy;
    FokonyviAtadas a;
    {
        // The hourglass is scoped, so it is gone before any message appears. The book object lives
        // only while the data is read.
        WaitCursor wait(context.cursor());
        Penztarkonyv konyv(context.adatModul().engine(), context.adatModul().MainConnection());
        a = FokonyviAtadasOsszeallitas(konyv, tol, ig, rontottak);
    }
    // An empty period stops here, before the user is asked for a file.
    if (a.tetelek.isEmpty()) {
        context.FigyelmeztetoUzenet(u"A megadott időszakban nincs átadható bizonylat!"_s);
        return false;
    }
    // Titles without an account need the user's consent. Any answer but Yes stops the export.
    if (!a.szamlaNelkuliJogcimek.isEmpty() &&
        context.uzenetek().question(SzamlaNelkuliJogcimekKerdes(a.szamlaNelkuliJogcimek), u"Kérdés"_s,
                                    Answer::No) != Answer::Yes)
        return false;
    RegistryStore &reg = context.registry();
    // The last folder used, or the home folder when the stored one is no longer a folder.
    QString mappa = reg.read(beallitas::XlsPath);
    if (!QFileInfo(mappa).isDir())
        mappa = QDir::homePath();
    const QString javasolt =
        u"Főkönyvi feladás %1-%2.xlsx"_s.arg(tol.toString(u"yyyyMMdd"_s), ig.toString(u"yyyyMMdd"_s));
    const QString fajl =
        context.fajlDialogus().saveFileName(ablak, u"Fájlnév megadása"_s, QDir(mappa).filePath(javasolt),
                                            u"Excel fájlok (*.xlsx);;CSV fájlok (*.csv)"_s);
    if (fajl.isEmpty())
        return false;
    // ".csv" selects CSV and ".xlsx" is kept as given. Any other name gets ".xlsx" added, so
    // "atadas.txt" becomes "atadas.txt.xlsx".
    const bool csv = fajl.endsWith(u".csv"_s, Qt::CaseInsensitive);
    const QString cel = csv || fajl.endsWith(u".xlsx"_s, Qt::CaseInsensitive) ? fajl : fajl + u".xlsx"_s;
    // The folder is remembered before writing, so it is kept even when the write then fails.
    reg.write(beallitas::XlsPath, QFileInfo(cel).absolutePath() + u'/');
    ExcelEredmeny e = ExcelEredmeny::Sikeres;
    {
        WaitCursor wait(context.cursor());
        // A CSV failure has only one cause, so it maps to MentesHiba; the workbook writer reports
        // its own result.
        e = csv ? (FokonyviCsvIras(a, cel) ? ExcelEredmeny::Sikeres : ExcelEredmeny::MentesHiba)
                : FokonyviXlsxIras(a, cel);
    }
    if (e != ExcelEredmeny::Sikeres) {
        context.FigyelmeztetoUzenet(ExcelExportUzenet(e));
        return false;
    }
    // The count shown is the number of lines, voided ones included when they were marked.
    context.InformaciosUzenet(
        u"A főkönyvi feladás elkészült (%1 tétel):\n%2"_s.arg(a.tetelek.size()).arg(cel));
    return true;
}

} // namespace tb
