/*
 * Builds the cash journal list from the cash movements matching a filter. Rows are stored
 * compactly in fixed-size blocks, and their texts are collected in a shared SzovegTar. One reading
 * pass works out the running balance, the daily-limit marks, the numbering check and the totals.
 * felepites runs that read. When the numbering is out of order, it renumbers in a transaction and
 * reads again, up to JavitasiKiserletek times. Rows can then be given back as a Bizonylat, as
 * column values or as a sort order. Columns map to names by their position in OszlopNevek.
 */
#include "naplolista.h"

#include "bizonylat.h"
#include "dbhelpers.h"
#include "engine.h"
#include "hungarian.h"
#include "schema.h"
#include "sqlerror.h"

#include <QThread>
#include <QVariant>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Up to three renumbering attempts; every attempt after the first waits KiserletekKozott first.
constexpr int JavitasiKiserletek = 3;
constexpr std::chrono::milliseconds KiserletekKozott{1500};

// The position of each name is the NaploOszlop value, since both lookups index or return by
// position. The order must therefore follow the enum.
const std::array<QStringView, 27> OszlopNevek{u"DATUM",          u"CALCSORSZAM",    u"UGYFELNEV", u"JOGCIM1",
                                              u"BIZONYLATSZAM1", u"SZOVEG1",        u"BEVETEL",   u"KIADAS",
                                              u"EGYENLEG",       u"KEREKITES",      u"MELLEKLET", u"OSSZEG1",
                                              u"JOGCIM2",        u"BIZONYLATSZAM2", u"SZOVEG2",   u"OSSZEG2",
                                              u"JOGCIM3",        u"BIZONYLATSZAM3", u"SZOVEG3",   u"OSSZEG3",
                                              u"FELHASZNALONEV", u"SORSZAM",        u"ID",        u"BUILDNO",
                                              u"CALCMEZO",       u"TIPUS",          u"RONTOTT"};

// The voucher type's letter from its stored bytes ("B" or "K"); income when empty.
char16_t tipusBetu(std::string_view utf8)
{
    // A missing type counts as income.
    if (utf8.empty())
        return u'B';
    // A single-byte character is the letter itself. Otherwise the bytes are decoded and the first
    // character is taken.
    if (static_cast<unsigned char>(utf8.front()) < 0x80)
        return char16_t(utf8.front());
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).front().unicode();
}

int evSzama(std::int32_t julian)
{
    return QDate::fromJulianDay(julian).year();
}

} // namespace

QString NaploOszlopNev(NaploOszlop oszlop)
{
    // The enum value indexes the array directly, so it must be one of the 27 columns.
    return OszlopNevek[std::size_t(oszlop)].toString();
}

// Matches without regard to case, so "datum" gives DATUM; an unknown name gives nullopt.
std::optional<NaploOszlop> NaploOszlopNevbol(QStringView nev)
{
    for (std::size_t i = 0; i < OszlopNevek.size(); ++i) {
        if (OszlopNevek[i].compare(nev, Qt::CaseInsensitive) == 0)
            return NaploOszlop(i);
    }
    return std::nullopt;
}

QString NaploListaLekerdezes()
{
    const TableDef &t = schema::Penzmozgasok();
    // Rows with an ID of zero or below are never listed. The filter's SQL is appended after this
    // WHERE.
    return u"SELECT "_s + t.columnList(u"hp.") + u" FROM "_s + t.name + u" hp WHERE hp.ID > 0"_s;
}

QString SorszamJavitasSikertelenUzenet()
{
    return u"FIGYELEM!\n\nSzükségessé vált a sorszámok újrarendezése, azonban a program többszöri "
           u"próbálkozás "
           u"után sem tudta a sorszámokat újrarendezni!\n\nKérjük, vegye figyelembe, hogy a listában látható "
           u"sorszámok még változhatnak!"_s;
}

NaploLista::NaploLista() = default;
NaploLista::NaploLista(NaploLista &&) noexcept = default;
NaploLista &NaploLista::operator=(NaploLista &&) noexcept = default;
NaploLista::~NaploLista() = default;

// Row i lives in block i >> BlokkBitek at slot i & BlokkMaszk, and a new block is added only when
// i reaches an unallocated one. Blocks never move, so references to earlier rows stay valid. Their
// memory starts uninitialised, so the reader must set every field.
NaploLista::Sor &NaploLista::ujSor()
{
    const auto i = std::size_t(m_darab);
    if ((i >> BlokkBitek) >= m_blokkok.size())
        m_blokkok.push_back(std::make_unique_for_overwrite<Sor[]>(BlokkMaszk + 1));
    ++m_darab;
    return m_blokkok[i >> BlokkBitek][i & BlokkMaszk];
}

// Empties the rows, the texts and the totals but keeps the settings and the filter, so olvasas can
// read again with the same query.
void NaploLista::torles()
{
    m_blokkok.clear();
    m_darab = 0;
    m_szovegek = SzovegTar();
    m_bevetelOsszesen = m_kiadasOsszesen = m_kerekitesOsszesen = Money();
}

NaploLista NaploLista::felepites(Penztarkonyv &konyv, const NaploSzuro &szuro, const Varakozas &varakozas)
{
    NaploLista lista;
    lista.m_beallitasok = konyv.beallitasok();
    lista.m_kulon = lista.m_beallitasok.kulon;
    lista.m_formatum = lista.m_beallitasok.formatum;
    lista.m_lezartNap = lista.m_beallitasok.lezart;

    SzuroFeltetel feltetel = szuro.egyeb;
    // True when the filter has nothing but dates. Only then are the opening balance, the numbering
    // check and the limit applied.
    lista.m_csakDatum = feltetel.sql.isEmpty();
    DatumTolIgFeltetel(feltetel, u"hp.datum"_s, u"a dátum"_s, szuro.ig, szuro.tol);
    LeirasLezaras(feltetel.leiras);
    lista.m_leiras = feltetel.leiras;
    lista.m_tol = szuro.tol;
    lista.m_ig = szuro.ig;
    // A filtered list has no meaningful daily balance, so its limit is 0, which turns the marks
    // off.
    lista.m_limit = lista.m_csakDatum ? lista.m_beallitasok.limit : 0;

    // The order matches the numbering, so that olvasas can compare each number with the next
    // expected one.
    const QString sql =
        NaploListaLekerdezes() + feltetel.sql +
        (lista.m_kulon ? u" ORDER BY hp.DATUM, hp.TIPUS, hp.SORSZAM"_s : u" ORDER BY hp.DATUM, hp.SORSZAM"_s);

    // The first read needs no wait. After a failed read, each attempt renumbers, logs the
    // renumbering and commits in one transaction, and the list is cleared and read again only when
    // all three steps succeed. A failed step just moves on to the next attempt.
    bool rendben = lista.olvasas(konyv, sql, feltetel.values);
    while (!rendben && lista.m_kiserletek < JavitasiKiserletek) {
        if (lista.m_kiserletek > 0) {
            // The caller's wait function, when given, is used instead of blocking the thread.
            if (varakozas)
                varakozas(KiserletekKozott);
            else
                QThread::msleep(static_cast<unsigned long>(KiserletekKozott.count()));
        }
        ++lista.m_kiserletek;
        Tranzakcio tranzakcio(konyv.engine(), konyv.db());
        if (tranzakcio.isActive() && konyv.Ujrasorszamozas(lista.m_kulon) &&
            UjrasorszamozasNaplozasa(konyv) && tranzakcio.commit()) {
            lista.torles();
            rendben = lista.olvasas(konyv, sql, feltetel.values);
        }
    }
    // Still false after three attempts: the list is kept, but its numbers may change.
    lista.m_sorszamRendben = rendben;
    lista.m_szovegek.lezar();
    return lista;
}

// Reads the rows and makes the one pass: running balance, number check, limit marks, totals.
// False when the numbers are out of order (the balances and totals are complete all the same).
bool NaploLista::olvasas(Penztarkonyv &konyv, const QString &sql, const QVariantList &values)
{
    // The whole journal from its start: only then do the expected numbers begin from the starting
    // numbers in the settings.
    const bool teljes = m_csakDatum && !m_tol.isValid();
    Money egyenleg;
    // The opening balance plus the turnover up to the day before the from date. A filtered list
    // starts its balance at zero.
    if (m_csakDatum) {
        egyenleg = m_beallitasok.nyito;
        if (m_tol.isValid())
            egyenleg += konyv.ForgalomDatumig(m_tol.addDays(-1));
    }
    m_nyito = egyenleg;

    // Expected numbers: from the starting numbers when the whole journal is listed, otherwise
    // from the first row of each sequence.
    std::optional<int> vartBevetel;
    std::optional<int> vartKiadas;
    if (teljes) {
        vartBevetel = m_beallitasok.induloSorszam(Bevetel, m_kulon);
        vartKiadas = m_beallitasok.induloSorszam(Kiadas, m_kulon);
    }
    // The limit in raw Money units; 0 turns the marks off.
    const qint64 limitRaw = m_limit > 0 ? Money::fromForint(m_limit).raw() : 0;

    QSqlDatabase db = konyv.db();
    const std::unique_ptr<RowReader> q = konyv.engine().readRows(db, sql, values);

    bool rendben = true;
    Sor *elozo = nullptr;
    std::int64_t bevetelOsszesen = 0;
    std::int64_t kiadasOsszesen = 0;
    std::int64_t kerekitesOsszesen = 0;
    const schema::BizonylatOszlopok o = schema::Bizonylatsor();
    const auto szoveg = [&](int oszlop) {
        return m_szovegek.felveszUtf8(q->text(oszlop));
    };
    // Document numbers seldom repeat: kept per row, out of the lookup table.
    const auto bizonylatszam = [&](int oszlop) {
        return m_szovegek.felveszRitkaUtf8(q->text(oszlop));
    };
    while (q->next()) {
        Sor &s = ujSor();
        s.id = q->integer(o.id);
        s.tipus = tipusBetu(q->text(o.tipus));
        s.sorszam = std::int32_t(q->integer(o.sorszam));
        s.bevetel = q->integer(o.bevetel);
        s.kiadas = q->integer(o.kiadas);
        s.datum = q->julianDay(o.datum);
        // Text slots: 0 is the customer, item n uses 1+3n for the document number, 2+3n for the
        // title and 3+3n for the text, and 10 is the user. The second item therefore fills slots
        // 4, 5 and 6.
        s.szovegek[0] = szoveg(o.ugyfelnev);
        for (std::size_t n = 0; n < 3; ++n) {
            s.szovegek[1 + n * 3] = bizonylatszam(o.bizonylatszam[n]);
            s.szovegek[2 + n * 3] = szoveg(o.jogcim[n]);
            s.szovegek[3 + n * 3] = szoveg(o.szoveg[n]);
            s.osszeg[n] = q->integer(o.osszeg[n]);
        }
        s.melleklet = std::int32_t(q->integer(o.melleklet));
        s.rontott = q->text(o.rontott) == "T";
        s.szovegek[10] = szoveg(o.felhasznalonev);
        s.buildNo = std::int32_t(q->integer(o.buildNo));
        // Needed because the row's memory is uninitialised; the flag is set later, once the next
        // day's row is read.
        s.limitJel = false;

        // With a single sequence every row is checked against vartBevetel.
        const bool bevetelSor = !m_kulon || s.tipus == u'B';
        std::optional<int> &vart = bevetelSor ? vartBevetel : vartKiadas;
        // The first row of a new year expects number 1 in each sequence.
        if (elozo && s.datum != elozo->datum && evSzama(s.datum) != evSzama(elozo->datum)) {
            vartBevetel = 1;
            vartKiadas = 1;
        }
        // With no expected number yet (a partial list, or the first row of a sequence), the row's
        // own number is taken.
        if (!vart)
            vart = s.sorszam;
        // Checked only for date-only lists, and once false it stays false. Reading still goes on,
        // so the balances and totals are complete.
        if (m_csakDatum && rendben && s.sorszam != *vart)
            rendben = false;
        // The day has changed, so egyenleg still holds the previous day's closing balance. When it
        // is above the limit, that day's last row is marked: with a limit of 100000 and a day
        // closing at 120000, its last row gets the mark.
        if (limitRaw > 0 && elozo && egyenleg.raw() > limitRaw && s.datum > elozo->datum)
            elozo->limitJel = true;
        // A voided row does not change the balance or the totals, but it still gets the current
        // balance and still uses up a number.
        if (!s.rontott) {
            egyenleg += Money::fromRaw(s.bevetel) - Money::fromRaw(s.kiadas);
            const std::int64_t kerekites = sorKerekites(s).raw();
            bevetelOsszesen += s.bevetel;
            kiadasOsszesen += s.kiadas;
            // Rounding on income rows adds to the total and on expense rows subtracts from it.
            kerekitesOsszesen += s.tipus == u'B' ? kerekites : -kerekites;
        }
        s.egyenleg = egyenleg.raw();
        *vart += 1;
        elozo = &s;
    }
    // The last day has no following row, so its closing balance is checked here.
    if (limitRaw > 0 && elozo && egyenleg.raw() > limitRaw)
        elozo->limitJel = true;

    m_bevetelOsszesen = Money::fromRaw(bevetelOsszesen);
    m_kiadasOsszesen = Money::fromRaw(kiadasOsszesen);
    m_kerekitesOsszesen = Money::fromRaw(kerekitesOsszesen);
    m_zaro = egyenleg;
    return rendben;
}

// The rounding is KerekitesiKulonbseg of the voucher's net amount (income minus expense, without
// sign) and the sum of its three item amounts.
Money NaploLista::sorKerekites(const Sor &s)
{
    // Stored amounts: the sums stay far inside the range, as the list's totals do.
    return KerekitesiKulonbseg(Money::fromRaw(std::abs(s.bevetel - s.kiadas)),
                               Money::fromRaw(s.osszeg[0] + s.osszeg[1] + s.osszeg[2]));
}

Money NaploLista::kerekites(qsizetype i) const
{
    return sorKerekites(sor(i));
}

// Builds a voucher from the stored row, reading the texts through the same slot layout that
// olvasas filled.
Bizonylat NaploLista::bizonylat(qsizetype i) const
{
    const Sor &s = sor(i);
    Bizonylat b;
    b.id = s.id;
    b.tipus = QChar(s.tipus);
    b.sorszam = s.sorszam;
    b.bevetel = Money::fromRaw(s.bevetel);
    b.kiadas = Money::fromRaw(s.kiadas);
    b.datum = QDate::fromJulianDay(s.datum);
    b.ugyfelnev = szoveg(i, 0);
    for (std::size_t n = 0; n < b.tetelek.size(); ++n) {
        BizonylatTetel &t = b.tetelek[n];
        t.bizonylatszam = szoveg(i, int(1 + n * 3));
        t.jogcim = szoveg(i, int(2 + n * 3));
        t.szoveg = szoveg(i, int(3 + n * 3));
        t.osszeg = Money::fromRaw(s.osszeg[n]);
    }
    b.melleklet = s.melleklet;
    b.rontott = s.rontott;
    b.felhasznalonev = szoveg(i, 10);
    b.buildNo = s.buildNo;
    return b;
}

QString NaploLista::calcSorszam(qsizetype i) const
{
    const Sor &s = sor(i);
    return BizonylatSorszamSzoveg(m_formatum, QChar(s.tipus), s.sorszam, QDate::fromJulianDay(s.datum));
}

// Amounts come back as Money. CALCMEZO is "M" on a marked row and "0" otherwise. RONTOTT is "T" or
// a null string.
QVariant NaploLista::ertek(qsizetype i, NaploOszlop oszlop) const
{
    const Sor &s = sor(i);
    const auto osszeg = [](std::int64_t raw) {
        return QVariant::fromValue(Money::fromRaw(raw));
    };
    switch (oszlop) {
    case NaploOszlop::DATUM:
        return QDate::fromJulianDay(s.datum);
    case NaploOszlop::CALCSORSZAM:
        return calcSorszam(i);
    case NaploOszlop::UGYFELNEV:
        return szoveg(i, 0);
    case NaploOszlop::BIZONYLATSZAM1:
        return szoveg(i, 1);
    case NaploOszlop::JOGCIM1:
        return szoveg(i, 2);
    case NaploOszlop::SZOVEG1:
        return szoveg(i, 3);
    case NaploOszlop::BIZONYLATSZAM2:
        return szoveg(i, 4);
    case NaploOszlop::JOGCIM2:
        return szoveg(i, 5);
    case NaploOszlop::SZOVEG2:
        return szoveg(i, 6);
    case NaploOszlop::BIZONYLATSZAM3:
        return szoveg(i, 7);
    case NaploOszlop::JOGCIM3:
        return szoveg(i, 8);
    case NaploOszlop::SZOVEG3:
        return szoveg(i, 9);
    case NaploOszlop::FELHASZNALONEV:
        return szoveg(i, 10);
    case NaploOszlop::BEVETEL:
        return osszeg(s.bevetel);
    case NaploOszlop::KIADAS:
        return osszeg(s.kiadas);
    case NaploOszlop::EGYENLEG:
        return osszeg(s.egyenleg);
    case NaploOszlop::KEREKITES:
        return QVariant::fromValue(kerekites(i));
    case NaploOszlop::OSSZEG1:
        return osszeg(s.osszeg[0]);
    case NaploOszlop::OSSZEG2:
        return osszeg(s.osszeg[1]);
    case NaploOszlop::OSSZEG3:
        return osszeg(s.osszeg[2]);
    case NaploOszlop::MELLEKLET:
        return s.melleklet;
    case NaploOszlop::SORSZAM:
        return s.sorszam;
    case NaploOszlop::ID:
        return qint64(s.id);
    case NaploOszlop::BUILDNO:
        return s.buildNo;
    case NaploOszlop::CALCMEZO:
        return s.limitJel ? u"M"_s : u"0"_s;
    case NaploOszlop::TIPUS:
        return QString(QChar(s.tipus));
    case NaploOszlop::RONTOTT:
        return s.rontott ? QVariant(u"T"_s) : QVariant(QMetaType::fromType<QString>());
    }
    return {};
}

// A linear search over all rows; nullopt when the ID is not listed.
std::optional<qsizetype> NaploLista::keres(qint64 id) const
{
    for (qsizetype i = 0; i < m_darab; ++i) {
        if (sor(i).id == id)
            return i;
    }
    return std::nullopt;
}

// Returns row indexes, not rows. The rows are already in date and numbering order, so DATUM needs
// no sorting and is just reversed for descending.
std::vector<std::int32_t> NaploLista::rendezes(NaploOszlop oszlop, Qt::SortOrder irany) const
{
    std::vector<std::int32_t> sorrend(static_cast<std::size_t>(m_darab));
    for (std::size_t i = 0; i < sorrend.size(); ++i)
        sorrend[i] = std::int32_t(i);
    const bool csokkeno = irany == Qt::DescendingOrder;
    if (oszlop == NaploOszlop::DATUM) {
        if (csokkeno)
            std::reverse(sorrend.begin(), sorrend.end());
        return sorrend;
    }

    // -1, 0, 1 for rows a and b by the column.
    const auto osszevet = [&](std::int32_t a, std::int32_t b) -> int {
        const Sor &x = sor(a);
        const Sor &y = sor(b);
        const auto szam = [](auto p, auto q) {
            return p < q ? -1 : (p > q ? 1 : 0);
        };
        const auto szoveges = [&](int mezo) {
            return hungarian::compare(m_szovegek.nezet(x.szovegek[std::size_t(mezo)]),
                                      m_szovegek.nezet(y.szovegek[std::size_t(mezo)]));
        };
        switch (oszlop) {
        // Orders by year, then by type when numbering is separate, then by number: the same order
        // the numbering itself follows.
        case NaploOszlop::CALCSORSZAM: {
            const int ev = szam(evSzama(x.datum), evSzama(y.datum));
            if (ev != 0)
                return ev;
            const int t = m_formatum.kulon ? szam(x.tipus, y.tipus) : 0;
            return t != 0 ? t : szam(x.sorszam, y.sorszam);
        }
        case NaploOszlop::UGYFELNEV:
            return szoveges(0);
        case NaploOszlop::BIZONYLATSZAM1:
            return szoveges(1);
        case NaploOszlop::JOGCIM1:
            return szoveges(2);
        case NaploOszlop::SZOVEG1:
            return szoveges(3);
        case NaploOszlop::BIZONYLATSZAM2:
            return szoveges(4);
        case NaploOszlop::JOGCIM2:
            return szoveges(5);
        case NaploOszlop::SZOVEG2:
            return szoveges(6);
        case NaploOszlop::BIZONYLATSZAM3:
            return szoveges(7);
        case NaploOszlop::JOGCIM3:
            return szoveges(8);
        case NaploOszlop::SZOVEG3:
            return szoveges(9);
        case NaploOszlop::FELHASZNALONEV:
            return szoveges(10);
        case NaploOszlop::BEVETEL:
            return szam(x.bevetel, y.bevetel);
        case NaploOszlop::KIADAS:
            return szam(x.kiadas, y.kiadas);
        case NaploOszlop::EGYENLEG:
            return szam(x.egyenleg, y.egyenleg);
        case NaploOszlop::KEREKITES:
            // The rounding is recomputed at each comparison, since it is not stored in the row.
            return szam(kerekites(a).raw(), kerekites(b).raw());
        case NaploOszlop::OSSZEG1:
            return szam(x.osszeg[0], y.osszeg[0]);
        case NaploOszlop::OSSZEG2:
            return szam(x.osszeg[1], y.osszeg[1]);
        case NaploOszlop::OSSZEG3:
            return szam(x.osszeg[2], y.osszeg[2]);
        case NaploOszlop::MELLEKLET:
            return szam(x.melleklet, y.melleklet);
        case NaploOszlop::SORSZAM:
            return szam(x.sorszam, y.sorszam);
        case NaploOszlop::ID:
            return szam(x.id, y.id);
        case NaploOszlop::BUILDNO:
            return szam(x.buildNo, y.buildNo);
        case NaploOszlop::CALCMEZO:
            return szam(x.limitJel, y.limitJel);
        case NaploOszlop::TIPUS:
            return szam(x.tipus, y.tipus);
        case NaploOszlop::RONTOTT:
            return szam(x.rontott, y.rontott);
        case NaploOszlop::DATUM:
            break;
        }
        return 0;
    };
    // The sort is stable and ties give 0 in both directions, so equal keys keep the date and
    // numbering order even when descending.
    std::stable_sort(sorrend.begin(), sorrend.end(), [&](std::int32_t a, std::int32_t b) {
        const int c = osszevet(a, b);
        return csokkeno ? c > 0 : c < 0;
    });
    return sorrend;
}

bool NaploLista::vanNegativEgyenleg() const
{
    // With no rows, the closing balance, which then equals the opening one, decides.
    if (m_darab == 0)
        return m_zaro.isNegative();
    for (qsizetype i = 0; i < m_darab; ++i) {
        if (sor(i).egyenleg < 0)
            return true;
    }
    return false;
}

bool NaploLista::vanLimitJel() const
{
    // With no rows, the mark depends only on whether the closing balance is above the limit.
    if (m_darab == 0)
        return m_limit > 0 && Money::fromForint(m_limit) < m_zaro;
    for (qsizetype i = 0; i < m_darab; ++i) {
        if (sor(i).limitJel)
            return true;
    }
    return false;
}

std::size_t NaploLista::memoria() const
{
    // Counts every allocated block in full, including the unused slots of the last one, plus the
    // block pointers and the text store.
    return m_blokkok.size() * (BlokkMaszk + 1) * sizeof(Sor) + m_blokkok.capacity() * sizeof(void *) +
           m_szovegek.memoria();
}

} // namespace tb
