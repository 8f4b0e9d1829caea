/*
 * Reads the rows of a spreadsheet into cash vouchers and writes them to the journal. Column
 * letters and the settings for each import kind (file, row range, column of each field, duplicate
 * skipping) are stored as text and mapped back to column indexes. TablazatBeolvasas reads the
 * sheet, and TablazatFeldolgozas turns each row into a voucher, logging every faulty cell and
 * skipping rows that are zero, faulty, or optionally already stored. ImportalasVeglegesitese
 * checks the user's rights and asks for confirmation, then ImportIras stores every row in one
 * transaction.
 */
#include "adatimport.h"

#include "appcontext.h"
#include "beallitastar.h"
#include "bizonylatszerkeszto.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "engine.h"
#include "jogosultsag.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "torzsadatfelvetel.h"
#include "valtozasnaplo.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace tb {

using tablazat::Cella;
namespace b = beallitas;

// ---- columns ---------------------------------------------------------------------------------

QString OszlopBetu(int index)
{
    // Letters are produced like a base-26 number with no zero digit. Worked example: index 0 gives
    // "A", 25 gives "Z", and for 26 the value n=27 yields 'A', then n=1 yields another 'A', giving
    // "AA".
    QString betuk;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        betuk.prepend(QChar(u'A' + (n - 1) % 26));
    return betuk;
}

std::optional<int> OszlopIndex(QStringView betuk)
{
    // Only one or two capital letters are accepted, and anything past ImportOszlopDarab columns is
    // refused. Worked example: "AA" gives n=27, which is index 26, the inverse of OszlopBetu.
    if (betuk.isEmpty() || betuk.size() > 2)
        return std::nullopt;
    int n = 0;
    for (QChar c : betuk) {
        if (c < u'A' || c > u'Z')
            return std::nullopt;
        n = n * 26 + (c.unicode() - u'A' + 1);
    }
    if (n > ImportOszlopDarab)
        return std::nullopt;
    return n - 1;
}

QStringList OszlopLista()
{
    // The list starts with a blank entry ahead of the letters, so a position in the list is the
    // column index plus one.
    QStringList l{u" "_s};
    for (int n = 0; n < ImportOszlopDarab; ++n)
        l << OszlopBetu(n);
    return l;
}

// ---- cell values -----------------------------------------------------------------------------

namespace {

// A finite number as its shortest decimal text with at most four decimals (the ones after are
// cut: the amount is rounded to whole forints afterwards, which the cut never changes).
std::optional<Money> szamPenzkent(double v)
{
    // Non-finite values and values of 1e15 or more are refused before formatting. The fixed
    // notation then never needs an exponent that Money::parse would have to read.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        return std::nullopt;
    QString t = QString::number(v, 'f', QLocale::FloatingPointShortest);
    const qsizetype pont = t.indexOf(u'.');
    // Worked example: 1234.56789 prints as "1234.56789". Its dot is at position 4, five digits
    // follow it, so the text is cut to "1234.5678".
    if (pont >= 0 && t.size() - pont - 1 > 4)
        t.truncate(pont + 5);
    return Money::parse(t);
}

QString szamSzovegkent(double v)
{
    if (!std::isfinite(v))
        return {};
    // Whole numbers below 1e15 are printed through qint64, so a cell holding 1e14 reads as digits
    // rather than as "1e+14".
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool vezerloKarakter(char32_t c)
{
    // Control characters are the C0 range, DEL with the C1 range, and the line and paragraph
    // separators. SzovegTisztitas removes them.
    return (c < 0x20) || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

} // namespace

std::optional<Money> CellaOsszeg(const Cella &c)
{
    std::optional<Money> m;
    switch (c.tipus) {
    // An empty cell reads as a zero amount. TablazatFeldolgozas then skips the row for its zero
    // amount instead of logging an invalid amount.
    case Cella::Tipus::Ures:
        return Money();
    case Cella::Tipus::Szam:
        m = szamPenzkent(c.szam);
        break;
    case Cella::Tipus::Szoveg:
        m = Money::parse(c.szoveg);
        break;
    default:
        return std::nullopt;
    }
    // The limit is the maximum plus just under half a forint (Scale/2 - 1 raw units), and it is
    // checked on the unrounded amount before Kerekites rounds it to whole forints.
    if (!m || m->abs() > Money::fromForint(MaxImportOsszeg) + Money::fromRaw(Money::Scale / 2 - 1))
        return std::nullopt;
    return Kerekites(*m, 0);
}

QDate SzovegDatum(QStringView szoveg)
{
    // Year, month, day; dots (each may be followed by a space, the last one may be left off) or
    // dashes between them.
    static const QRegularExpression minta(
        u"^(\\d{4})(?:(?:\\. ?(\\d{1,2})\\. ?(\\d{1,2})\\.?)|(?:-(\\d{1,2})-(\\d{1,2})))$"_s);
    const QRegularExpressionMatch m = minta.match(szoveg.trimmed().toString());
    if (!m.hasMatch())
        return {};
    // A dotted match fills groups 2 and 3, and a dashed match fills groups 4 and 5. A length check
    // on group 2 tells which form matched. A month or day out of range makes QDate invalid, which
    // CellaDatum reports as Ervenytelen.
    const bool pontos = m.capturedLength(2) > 0;
    return QDate(m.capturedView(1).toInt(), m.capturedView(pontos ? 2 : 4).toInt(),
                 m.capturedView(pontos ? 3 : 5).toInt());
}

CellaDatumEredmeny CellaDatum(const Cella &c, bool datum1904, const QDate &ma)
{
    QDate d;
    if (c.tipus == Cella::Tipus::Datum) {
        d = c.datum;
    } else if (c.tipus == Cella::Tipus::Szoveg) {
        d = SzovegDatum(c.szoveg);
    } else if (c.tipus == Cella::Tipus::Szam && std::isfinite(c.szam) && c.szam >= 0 && c.szam < 3'000'000) {
        const auto nap = qint64(std::floor(c.szam));
        // The sheet's datum1904 flag selects the base date. Without it, serial 60 falls in neither
        // branch, so it yields no date and counts as invalid. So do serial 0 and any serial beyond
        // the latest valid date.
        if (datum1904)
            d = QDate(1904, 1, 1).addDays(nap);
        else if (nap >= 61)
            d = QDate(1899, 12, 30).addDays(nap);
        else if (nap >= 1 && nap < 60)
            d = QDate(1899, 12, 31).addDays(nap);
    }
    // An invalid date or one before LegkorabbiDatum is reported before the future check, so a date
    // can only be Jovobeli once it is otherwise valid.
    if (!d.isValid() || d < LegkorabbiDatum)
        return {{}, DatumHiba::Ervenytelen};
    if (d > ma)
        return {{}, DatumHiba::Jovobeli};
    return {d, DatumHiba::Nincs};
}

std::optional<QString> CellaSzoveg(const Cella &c)
{
    switch (c.tipus) {
    // An empty cell reads as an empty text, not nullopt. A required field then logs "missing"
    // rather than "missing/invalid".
    case Cella::Tipus::Ures:
        return u""_s;
    case Cella::Tipus::Szoveg:
        return c.szoveg;
    case Cella::Tipus::Szam:
        if (!std::isfinite(c.szam))
            return std::nullopt;
        return szamSzovegkent(c.szam);
    case Cella::Tipus::Datum:
        return c.datum.toString(u"yyyy.MM.dd."_s);
    case Cella::Tipus::Logikai:
        // Booleans read as the Hungarian words for true and false. Error cells fall through to
        // nullopt.
        return c.logikai ? u"IGAZ"_s : u"HAMIS"_s;
    case Cella::Tipus::Hiba:
        break;
    }
    return std::nullopt;
}

std::optional<qint64> CellaEgesz(const Cella &c)
{
    // Numbers count only when they are whole. A text is trimmed and must parse entirely as an
    // integer, so "12" is accepted and "12.0" is not.
    if (c.tipus == Cella::Tipus::Szam && std::isfinite(c.szam) && std::fabs(c.szam) < 1e15 &&
        c.szam == std::trunc(c.szam))
        return qint64(c.szam);
    if (c.tipus == Cella::Tipus::Szoveg) {
        bool ok = false;
        const qint64 n = c.szoveg.trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

TisztitottSzoveg SzovegTisztitas(const QString &s, int hossz)
{
    // Most cells hold nothing to remove and fit: only the surrounding space goes.
    const bool sima = std::none_of(s.begin(), s.end(),
                                   [](QChar c) { return c.isSurrogate() || vezerloKarakter(c.unicode()); });
    if (sima && s.size() <= hossz)
        return {s.trimmed(), false};
    const QString sorok = TarolhatoSzoveg(SortoresCsere(s));
    QString tiszta;
    tiszta.reserve(sorok.size());
    // Filtering by code point keeps surrogate pairs together, and the length limit below is also
    // counted in code points.
    for (char32_t c : QStringView(sorok).toUcs4())
        if (!vezerloKarakter(c))
            tiszta.append(QStringView(QChar::fromUcs4(c)));
    tiszta = tiszta.trimmed();
    const QList<uint> pontok = tiszta.toUcs4();
    if (pontok.size() <= hossz)
        return {tiszta, false};
    // Worked example: for hossz 5 and "abcd efgh" the first five code points are "abcd ", which
    // trims to "abcd", and the text is marked as cut.
    return {QString::fromUcs4(reinterpret_cast<const char32_t *>(pontok.constData()), hossz).trimmed(), true};
}

// ---- settings --------------------------------------------------------------------------------

ImportFajtaAdatok ImportFajtaAdatai(b::ImportFajta fajta)
{
    // Any kind other than Kimeno gets the incoming-invoice data with Kiadas as its type.
    if (fajta == b::ImportFajta::Kimeno)
        return {u"Kimenő számlák (bevételek) beemelése"_s,
                u"(pl. \"kp. bevét\", \"Kimenő számla kiegy.\", stb.)"_s, u"Kimenő számla kiegy."_s,
                u"kimenő számla kiegyenlítése"_s, Bevetel};
    return {u"Bejövő számlák (kiadások) beemelése"_s,
            u"(pl. \"kp. kivét\", \"Bejövő számla kiegy.\", stb.)"_s, u"Bejövő számla kiegy."_s,
            u"bejövő számla kiegyenlítése"_s, Kiadas};
}

QList<int> ImportOszlopok::valasztott() const
{
    QList<int> l;
    // The fields are listed in a fixed order. Unset columns (-1) are skipped, and a column used
    // for two fields is requested only once.
    for (int o : {datum, partner, bizonylatszam, brutto, jogcim, szoveg, melleklet})
        if (o >= 0 && !l.contains(o))
            l << o;
    return l;
}

tablazat::Keres ImportBeallitas::keres() const
{
    // The start row is raised to at least 1 here as well, so a loaded value below 1 still gives a
    // valid request.
    return {std::max(induloSor, 1), zaroSor, oszlopok.valasztott()};
}

namespace {

int oszlopBeallitas(Beallitasok &be, const b::FelhasznaloKulcs &k)
{
    // Stored text that is not a valid column letter, including an empty one, reads as -1, meaning
    // the field has no column.
    return OszlopIndex(be.read(k)).value_or(-1);
}

QString oszlopSzoveg(int o)
{
    // -1 is written as an empty text, which oszlopBeallitas reads back as -1.
    return o >= 0 ? OszlopBetu(o) : u""_s;
}

} // namespace

ImportBeallitas ImportBeallitasBetoltes(AppContext &context, b::ImportFajta f)
{
    Beallitasok be = context.beallitasok();
    ImportBeallitas i;
    i.fajta = f;
    i.fajl = be.read(b::AdatimportFajl(f));
    // Both row bounds are raised to at least 1 when loaded. Saving writes them unchanged.
    i.induloSor = std::max(be.get(b::AdatimportInduloSor(f)), 1);
    i.zaroSor = std::max(be.get(b::AdatimportZaroSor(f)), 1);
    i.oszlopok.datum = oszlopBeallitas(be, b::AdatimportOszlopDatum(f));
    i.oszlopok.partner = oszlopBeallitas(be, b::AdatimportOszlopPartner(f));
    i.oszlopok.bizonylatszam = oszlopBeallitas(be, b::AdatimportOszlopBizonylatszam(f));
    i.oszlopok.brutto = oszlopBeallitas(be, b::AdatimportOszlopBrutto(f));
    i.oszlopok.jogcim = oszlopBeallitas(be, b::AdatimportOszlopJogcim(f));
    i.oszlopok.szoveg = oszlopBeallitas(be, b::AdatimportOszlopSzoveg(f));
    i.oszlopok.melleklet = oszlopBeallitas(be, b::AdatimportOszlopMelleklet(f));
    i.kihagyas = be.get(b::AdatimportAutomatikusKihagyas(f));
    return i;
}

void ImportBeallitasMentes(AppContext &context, const ImportBeallitas &i)
{
    Beallitasok be = context.beallitasok();
    const b::ImportFajta f = i.fajta;
    be.write(b::AdatimportFajl(f), i.fajl);
    be.set(b::AdatimportInduloSor(f), i.induloSor);
    be.set(b::AdatimportZaroSor(f), i.zaroSor);
    be.write(b::AdatimportOszlopDatum(f), oszlopSzoveg(i.oszlopok.datum));
    be.write(b::AdatimportOszlopPartner(f), oszlopSzoveg(i.oszlopok.partner));
    be.write(b::AdatimportOszlopBizonylatszam(f), oszlopSzoveg(i.oszlopok.bizonylatszam));
    be.write(b::AdatimportOszlopBrutto(f), oszlopSzoveg(i.oszlopok.brutto));
    be.write(b::AdatimportOszlopJogcim(f), oszlopSzoveg(i.oszlopok.jogcim));
    be.write(b::AdatimportOszlopSzoveg(f), oszlopSzoveg(i.oszlopok.szoveg));
    be.write(b::AdatimportOszlopMelleklet(f), oszlopSzoveg(i.oszlopok.melleklet));
    be.set(b::AdatimportAutomatikusKihagyas(f), i.kihagyas);
}

// ---- reading ---------------------------------------------------------------------------------

namespace {

// The columns that make a stored voucher the same as a read row, the date first, and the row's
// values of them as they are bound.
QList<int> azonossagOszlopok()
{
    // The order here must match azonossagErtekek position by position. MarVanIlyenTetel binds the
    // values in this order, and MarRogzitettHavonta relies on the date being first.
    const schema::BizonylatOszlopok &o = schema::Bizonylatsor();
    return {o.datum, o.ugyfelnev, o.bizonylatszam[0], o.tipus, o.osszeg[0]};
}

QVariantList azonossagErtekek(const Bizonylat &bz)
{
    // The name and voucher number go through the same TarolhatoSzoveg applied when vouchers are
    // stored, and the amount is compared by its raw value, so read values match stored ones.
    return {bz.datum, TarolhatoSzoveg(bz.ugyfelnev), TarolhatoSzoveg(bz.tetelek[0].bizonylatszam),
            QString(bz.tipus), bz.tetelek[0].osszeg.raw()};
}

QString oszlopNev(int hely)
{
    return schema::Penzmozgasok().columns.at(hely).name;
}

// The values after the date as one text; NUL, which no stored text holds, between them.
QString azonossagKulcs(const QVariantList &ertekek)
{
    QString kulcs;
    // The date at index 0 is left out because the per-day hash in MarRogzitettHavonta already keys
    // on it. Every value is turned into a key through toString, so stored and read values are
    // compared as texts.
    for (qsizetype n = 1; n < ertekek.size(); ++n)
        kulcs += ertekek.at(n).toString() + QChar(u'\0');
    return kulcs;
}

} // namespace

bool MarVanIlyenTetel(QSqlDatabase db, const Bizonylat &bz)
{
    QStringList feltetelek;
    for (int hely : azonossagOszlopok())
        feltetelek << oszlopNev(hely) + u" = ?"_s;
    // One COUNT query per voucher, with each identifying column required to equal its bound value.
    QSqlQuery q = execBound(db,
                            u"SELECT COUNT(*) FROM "_s + schema::Penzmozgasok().name + u" WHERE "_s +
                                feltetelek.join(u" AND "_s),
                            azonossagErtekek(bz));
    return q.next() && q.value(0).toLongLong() > 0;
}

MarRogzitett MarRogzitettHavonta(QSqlDatabase db)
{
    struct Allapot
    {
        QSqlQuery q;
        QSet<QDate> honapok;               // the first days of the months read
        QHash<QDate, QSet<QString>> napok; // each day's stored vouchers
    };
    const QList<int> oszlopok = azonossagOszlopok();
    QStringList nevek;
    for (int hely : oszlopok)
        nevek << oszlopNev(hely);
    // The query and caches live behind a shared pointer, so every copy of the returned function
    // shares one cache, and the prepared query stays alive as long as any copy does.
    auto a = std::make_shared<Allapot>(Allapot{QSqlQuery(db), {}, {}});
    a->q.setForwardOnly(true);
    // Prepared once: on the server each month is one round trip.
    if (!a->q.prepare(u"SELECT "_s + nevek.join(u", "_s) + u" FROM "_s + schema::Penzmozgasok().name +
                      u" WHERE "_s + nevek.first() + u" >= ? AND "_s + nevek.first() + u" < ?"_s))
        throw SqlError(a->q.lastError());
    return [a, n = oszlopok.size()](const Bizonylat &bz) {
        const QDate honap(bz.datum.year(), bz.datum.month(), 1);
        // Each month is queried only the first time a voucher falls in it, over the half-open
        // range from its first day to the next month's first day. Later vouchers of that month are
        // answered from napok.
        if (!a->honapok.contains(honap)) {
            a->q.bindValue(0, honap);
            a->q.bindValue(1, honap.addMonths(1));
            if (!a->q.exec())
                throw SqlError(a->q.lastError());
            while (a->q.next()) {
                QVariantList ertekek;
                bool nullos = false;
                for (qsizetype i = 0; i < n; ++i) {
                    ertekek << a->q.value(int(i));
                    nullos |= ertekek.last().isNull(); // NULL equals nothing
                }
                if (!nullos)
                    a->napok[ertekek.first().toDate()].insert(azonossagKulcs(ertekek));
            }
            // An error while iterating the rows is raised here, and finish releases the result
            // before the next month is bound.
            if (a->q.lastError().isValid())
                throw SqlError(a->q.lastError());
            a->q.finish();
            a->honapok.insert(honap);
        }
        const auto nap = a->napok.constFind(bz.datum);
        return nap != a->napok.cend() && nap->contains(azonossagKulcs(azonossagErtekek(bz)));
    };
}

namespace {

// One row's reading: its voucher, its log lines and whether a required value is missing.
class SorOlvaso
{
public:
    SorOlvaso(const tablazat::Munkalap &lap, int sor, QStringList &naplo)
        : m_lap(lap), m_sor(sor), m_naplo(naplo)
    {
    }

    // Worked example: column 2 in row 5 gives "C5", the cell address shown in the log.
    QString hely(int oszlop) const { return OszlopBetu(oszlop) + QString::number(m_sor); }
    Cella cella(int oszlop) const { return m_lap.cella(m_sor, oszlop); }
    // Every message goes into the shared log passed in, so the reader must not outlive that list
    // or the sheet.
    void hibas(int oszlop, const QString &mi)
    {
        m_naplo << u"Hibás cella ("_s + hely(oszlop) + u"): "_s + mi;
    }

    // A required or optional text field; nullopt (after logging) when it is missing.
    std::optional<QString> szoveg(int oszlop, int hossz, const QString &hosszabb, const QString &hianyzo,
                                  const QString &ervenytelen)
    {
        const std::optional<QString> s = CellaSzoveg(cella(oszlop));
        // Three outcomes: an unreadable cell logs the invalid message, a text that is empty after
        // cleaning logs the missing message, and a cut text is still returned after its truncation
        // is logged.
        if (!s) {
            hibas(oszlop, ervenytelen);
            return std::nullopt;
        }
        const TisztitottSzoveg t = SzovegTisztitas(*s, hossz);
        if (t.szoveg.isEmpty()) {
            hibas(oszlop, hianyzo);
            return std::nullopt;
        }
        if (t.csonkitott)
            m_naplo << u"Csonkított cella ("_s + hely(oszlop) + u"): "_s + QString::number(hossz) + hosszabb;
        return t.szoveg;
    }

private:
    const tablazat::Munkalap &m_lap;
    int m_sor;
    QStringList &m_naplo;
};

} // namespace

ImportOlvasas TablazatFeldolgozas(const tablazat::Munkalap &lap, const ImportBeallitas &be, const QDate &ma,
                                  const MarRogzitett &marRogzitett,
                                  const std::function<void(int, int)> &haladas)
{
    ImportOlvasas e;
    const ImportOszlopok &o = be.oszlopok;
    const ImportFajtaAdatok fajta = ImportFajtaAdatai(be.fajta);
    // Rows run from the start row, at least 1, up to the smaller of the end row and the sheet's
    // row count. Worked example: rows 2..100 on a 40-row sheet read rows 2..40, osszes=39.
    const int elso = std::max(be.induloSor, 1);
    // No further than the sheet's last used row.
    const int utolso = std::min(be.zaroSor, lap.sorok);
    const int osszes = std::max(utolso - elso + 1, 0);
    for (int r = elso; r <= utolso; ++r) {
        // Progress is reported before each row with its 1-based position, so the last call is
        // (osszes, osszes).
        if (haladas)
            haladas(r - elso + 1, osszes);
        ++e.olvasottSorok;
        SorOlvaso s(lap, r, e.naplo);
        // Each field is checked even after an earlier one failed, so a row's log lists all of its
        // faulty cells at once.
        bool hianyos = false;
        Bizonylat bz;
        bz.melleklet = 1;

        const CellaDatumEredmeny d = CellaDatum(s.cella(o.datum), lap.datum1904, ma);
        if (d.hiba == DatumHiba::Jovobeli)
            s.hibas(o.datum, u"jövőbeli dátum!"_s);
        else if (d.hiba == DatumHiba::Ervenytelen)
            s.hibas(o.datum, u"hiányzó/érvénytelen dátum!"_s);
        hianyos |= d.hiba != DatumHiba::Nincs;
        bz.datum = d.datum;

        const auto nev = s.szoveg(o.partner, UgyfelnevHossz, u" betűnél hosszabb név!"_s, u"hiányzó név!"_s,
                                  u"hiányzó/érvénytelen név!"_s);
        hianyos |= !nev;
        bz.ugyfelnev = nev.value_or(QString());

        BizonylatTetel &t = bz.tetelek[0];
        const auto szam = s.szoveg(o.bizonylatszam, BizonylatszamHossz, u" betűnél hosszabb bizonylatszám!"_s,
                                   u"hiányzó bizonylatszám!"_s, u"hiányzó/érvénytelen bizonylatszám!"_s);
        hianyos |= !szam;
        t.bizonylatszam = szam.value_or(QString());

        const std::optional<Money> osszeg = CellaOsszeg(s.cella(o.brutto));
        if (!osszeg)
            s.hibas(o.brutto, u"érvénytelen bruttó összeg!"_s);
        hianyos |= !osszeg;
        const Money brutto = osszeg.value_or(Money());

        t.jogcim = fajta.jogcim;
        t.szoveg = fajta.szoveg;
        // A negative amount flips the kind and stores the absolute value. Worked example: -500 in
        // an outgoing-invoice import becomes a Kiadas voucher of 500.
        bz.tipus = brutto.isNegative() ? (fajta.tipus == Bevetel ? Kiadas : Bevetel) : fajta.tipus;
        t.osszeg = brutto.abs();
        // This runs after the item's amount is set, so the voucher's total is derived from the
        // final amount.
        bz.osszesenBeallitas();

        if (o.jogcim >= 0) {
            const auto jogcim = s.szoveg(o.jogcim, JogcimHossz, u" betűnél hosszabb jogcím!"_s,
                                         u"hiányzó jogcím!"_s, u"hiányzó/érvénytelen jogcím!"_s);
            hianyos |= !jogcim;
            t.jogcim = jogcim.value_or(QString());
        }
        if (o.szoveg >= 0) {
            // The text column is optional: an unreadable cell becomes an empty text with no error,
            // and only a cut text is logged.
            const std::optional<QString> sz = CellaSzoveg(s.cella(o.szoveg));
            const TisztitottSzoveg tiszta = SzovegTisztitas(sz.value_or(QString()), SzovegHossz);
            if (tiszta.csonkitott)
                e.naplo << u"Csonkított cella ("_s + s.hely(o.szoveg) + u"): "_s +
                               QString::number(SzovegHossz) + u" betűnél hosszabb szöveg!"_s;
            t.szoveg = tiszta.szoveg;
        }
        if (o.melleklet >= 0) {
            const std::optional<qint64> m = CellaEgesz(s.cella(o.melleklet));
            if (m && *m >= 0 && *m <= 999) {
                bz.melleklet = int(*m);
            } else {
                bz.melleklet = 0;
                s.hibas(o.melleklet, u"érvénytelen mellékletszám meghatározás"_s);
            }
        }

        const QString sorSzoveg = u"A táblázat "_s + QString::number(r) + u". sora "_s;
        // A zero amount is reported ahead of other faults, and an empty amount cell also lands
        // here. The duplicate check runs only for complete rows and only when skipping is switched
        // on and a check is given.
        if (osszeg && brutto.isZero())
            e.naplo << sorSzoveg + u"0-ás összeg miatt kihagyva!"_s;
        else if (hianyos)
            e.naplo << sorSzoveg + u"hiba miatt kihagyva!"_s;
        else if (be.kihagyas && marRogzitett && marRogzitett(bz))
            e.naplo << sorSzoveg + u"kihagyva: már van ilyen tétel rögzítve!"_s;
        else
            e.sorok.append({r, bz});
    }
    return e;
}

ImportOlvasas TablazatBeolvasas(tablazat::TablazatOlvaso &olvaso, QSqlDatabase db, const ImportBeallitas &b,
                                const QDate &ma, const std::function<void(int, int)> &haladas)
{
    const tablazat::OlvasasEredmeny e = olvaso.olvas(b.fajl, b.keres());
    // On a reading error only the error text is returned, and no row is counted or logged.
    if (!e.ok()) {
        ImportOlvasas hibas;
        hibas.hiba = e.hiba;
        return hibas;
    }
    return TablazatFeldolgozas(e.lap, b, ma, MarRogzitettHavonta(db), haladas);
}

// ---- writing ---------------------------------------------------------------------------------

ImportIrasEredmeny ImportIras(Engine &engine, QSqlDatabase db, const QList<ImportSor> &sorok,
                              const QString &felhasznalonev, const std::function<void(int, int)> &haladas,
                              const std::function<void(const QList<Bizonylat> &)> &tranzakcioban)
{
    using A = ImportIrasAllapot;
    // An empty input returns before any transaction is opened.
    if (sorok.isEmpty())
        return {A::Ures, {}, {}};
    QList<Bizonylat> rend;
    for (const ImportSor &s : sorok)
        rend << s.b;
    // Sorting by date puts the earliest voucher first for the closing check below, and vouchers
    // with the same date keep their sheet order.
    std::stable_sort(rend.begin(), rend.end(),
                     [](const Bizonylat &x, const Bizonylat &y) { return x.datum < y.datum; });

    Tranzakcio tranzakcio(engine, db);
    if (!tranzakcio.isActive())
        return {A::Hiba, tranzakcio.error(), {}};
    try {
        // Read after the writers' lock: a closing or a switch to strict mode that another
        // workstation committed meanwhile applies here.
        if (CegBeallitasok(db).get(beallitas::SzigoruUzemmod))
            return {A::Szigoru, {}, {}};
        Penztarkonyv konyv(engine, db);
        const KonyvBeallitasok be = konyv.beallitasok();
        if (be.lezart.isValid() && rend.first().datum <= be.lezart)
            return {A::Lezart, {}, {}};
        for (Bizonylat &bz : rend)
            bz.felhasznalonev = felhasznalonev.isEmpty() ? QString() : felhasznalonev;
        const MentesEredmeny m = UjBizonylatokTranzakcioban(konyv, be, rend, haladas);
        switch (m.allapot) {
        case MentesAllapot::Rendben:
            break;
        case MentesAllapot::Lezart:
            return {A::Lezart, {}, {}};
        case MentesAllapot::TulSokSorszam:
            return {A::TulSokSorszam, {}, {}};
        case MentesAllapot::DatumTartomanyKivul:
            return {A::DatumTartomany, {}, {}};
        default:
            return {A::Hiba, m.hiba, {}};
        }
        // The log line gives the count and the smallest and largest ID assigned, so IDs must have
        // been set during the save.
        qint64 elsoId = rend.first().id;
        qint64 utolsoId = elsoId;
        for (const Bizonylat &bz : std::as_const(rend)) {
            elsoId = std::min(elsoId, bz.id);
            utolsoId = std::max(utolsoId, bz.id);
        }
        NaploIras(
            engine, db,
            {NaploMuvelet::Importalas,
             0,
             {},
             {},
             {},
             u"Importált bizonylatok: %1 (azonosítók: %2–%3)"_s.arg(rend.size()).arg(elsoId).arg(utolsoId)});
        // The callback runs inside the same transaction before the commit. An SqlError it throws
        // is caught below and reported as Hiba.
        if (tranzakcioban)
            tranzakcioban(rend);
        ImportIrasEredmeny e{A::Rendben, {}, {}};
        if (!tranzakcio.commit())
            return {A::Hiba, tranzakcio.error(), {}};
        // The written vouchers are returned only after a successful commit.
        e.beirt = rend;
        return e;
    } catch (const SqlError &err) {
        return {A::Hiba, err.text(), {}};
    }
}

bool ImportalasVeglegesitese(AppContext &context, const ImportOlvasas &olvasas,
                             const std::function<void(int, int)> &haladas)
{
    // An empty read is reported before the rights check and the question, so neither is shown for
    // nothing.
    if (olvasas.sorok.isEmpty()) {
        context.FigyelmeztetoUzenet(u"A táblázat egyetlen beemelhető sort sem tartalmaz!"_s);
        return false;
    }
    // The right to import each kind is checked here, whoever calls.
    QSet<QChar> tipusok;
    for (const ImportSor &sor : olvasas.sorok)
        tipusok.insert(sor.b.tipus);
    // The right is checked once for each voucher kind present, using the function code followed by
    // the kind's character. Any missing right stops the whole import.
    for (const QChar tipus : std::as_const(tipusok))
        if (!JogosultsagEllenorzes(context, QString(funkcio::HazipenztarFogadas.toString() + tipus)))
            return false;
    // The question defaults to No, and any answer other than Yes cancels the import.
    if (context.uzenetek().question(
            u"Biztos benne, hogy a táblázatban szereplő adatokat szeretné új tételként "
            u"beemelni?\n(Figyelem: A művelet nem visszavonható!)"_s,
            u"Kérdés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return false;
    const RunState &st = context.allapot;
    TDataModule1 &dm = context.adatModul();
    const QString automata = context.beallitasok().read(b::AutomataTorzsfelvitel);
    // Master data names found in the written vouchers are recorded inside the import's transaction
    // through the ImportIras callback.
    const auto torzsadatok = [&](const QList<Bizonylat> &beirt) {
        QList<TorzsadatNev> nevek;
        for (const Bizonylat &bz : beirt)
            for (const TorzsadatJelolt &j : AutomataTorzsadatok(automata, bz))
                nevek.append({j.tabla, j.nev, bz.tipus});
        TorzsadatFelvetelekTranzakcioban(context, nevek);
    };
    const ImportIrasEredmeny e =
        ImportIras(dm.engine(), dm.MainConnection(), olvasas.sorok,
                   RendszergazdaBelepve(context) ? QString() : st.AktualisLoginNev(), haladas, torzsadatok);
    switch (e.allapot) {
    case ImportIrasAllapot::Rendben:
        break;
    case ImportIrasAllapot::Ures:
        context.FigyelmeztetoUzenet(u"A táblázat egyetlen beemelhető sort sem tartalmaz!"_s);
        return false;
    case ImportIrasAllapot::Szigoru:
        context.FigyelmeztetoUzenet(
            u"Az adatok beemelése nem lehetséges, mert a házipénztár Szigorú üzemmódba van állítva!"_s);
        return false;
    case ImportIrasAllapot::Lezart:
        context.FigyelmeztetoUzenet(
            u"Az adatok beemelése nem lehetséges, mert az importálni kívánt tétel(ek) "
            u"dátuma lezárt időszakot érint!"_s);
        return false;
    case ImportIrasAllapot::TulSokSorszam:
        context.FigyelmeztetoUzenet(TulSokSorszamUzenet());
        return false;
    case ImportIrasAllapot::DatumTartomany:
        context.FigyelmeztetoUzenet(DatumTartomanyUzenet());
        return false;
    case ImportIrasAllapot::Hiba:
        context.FigyelmeztetoUzenet(u"Az adatok beemelése során hiba lépett fel, a művelet megszakítva!"_s);
        return false;
    }
    // The vouchers were written sorted by date, so the last one has the latest date, which is
    // stored as the company's last recorded date.
    context.beallitasok().set(b::UtoljaraRogzitettDatum(st.AktualisCegID()), e.beirt.last().datum);
    context.InformaciosUzenet(u"Az adatok beemelése befejeződött!"_s);
    return true;
}

} // namespace tb
