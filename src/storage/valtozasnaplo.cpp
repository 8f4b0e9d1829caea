/*
 * Keeps a tamper-evident change log: each appended row stores a SHA-256 over its content and the
 * previous row's hash, built from a Sor by hashSzamitas. NaploIras reads the last stored hash and
 * inserts the new row. NaploEllenorzes reads the rows back in ID order through the same Sor and
 * time text, so writing and checking must hash identical strings. NaplozottBeallitasMentes writes
 * a logged setting together with its row, joining an open transaction or opening its own. Voucher
 * states are compact JSON from NaploAllapot, which the check compares with the live rows.
 */
#include "valtozasnaplo.h"

#include "beallitasok.h"
#include "dbhelpers.h"
#include "engine.h"
#include "hungarian.h"
#include "sqlerror.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <map>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const TableDef &naplo()
{
    return schema::Valtozasnaplo();
}

const QString IdoFormatum = u"yyyy-MM-dd HH:mm:ss"_s;

// A stored time as the hash reads it, whatever type the engine hands back.
QString idoSzoveg(const QVariant &v)
{
    // Engines that return a QDateTime are formatted directly; text such as
    // "yyyy-MM-ddTHH:mm:ss.zzz" is cut to 19 characters and its T replaced, giving "yyyy-MM-dd
    // HH:mm:ss", the same text NaploIras hashed when writing.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(IdoFormatum);
    QString s = v.toString().left(19);
    s.replace(u'T', u' ');
    return s;
}

QVariant szovegVagyNull(const QString &s)
{
    // An empty text is bound as a typed null so the column stores NULL; szoveg turns NULL back
    // into an empty text on reading, so the round trip leaves the hash input unchanged.
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QJsonValue ertekSzoveg(const ColumnDef &c, const QVariant &v)
{
    if (v.isNull())
        return QJsonValue::Null;
    // Integer kinds, money included, go through toLongLong so an amount is logged as its stored
    // integer; Varchar and Char fall through to the plain text below.
    switch (c.type) {
    case ColumnType::Identity:
    case ColumnType::Int:
    case ColumnType::Money:
        return QString::number(v.toLongLong());
    case ColumnType::Date:
        return v.toDate().toString(u"yyyy-MM-dd"_s);
    case ColumnType::DateTime:
        return idoSzoveg(v);
    case ColumnType::Varchar:
    case ColumnType::Char:
        break;
    }
    return v.toString();
}

// One row's content as hashed, the previous row's hash last.
struct Sor
{
    qint64 id = 0;
    QString ido, felhasznalo, munkaallomas, muvelet;
    qint64 bizonylatId = 0;
    QString bizonylatszam, elotte, utana, megjegyzes, hash;
};

QString hashSzamitas(const Sor &s, const QString &elozo)
{
    // The order and text of these ten values are what every stored hash was computed from:
    // changing either makes the check reject every existing row. A voucher id of 0 is hashed as
    // "0", stored as NULL, and read back as 0.
    const QJsonArray tartalom{
        s.ido,           s.felhasznalo, s.munkaallomas, s.muvelet,    QString::number(s.bizonylatId),
        s.bizonylatszam, s.elotte,      s.utana,        s.megjegyzes, elozo};
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(tartalom).toJson(QJsonDocument::Compact),
                                 QCryptographicHash::Sha256)
            .toHex());
}

// The columns the hash covers, in the order of Sor, the hash last.
const QString SorOszlopok = u"ID, IDOPONT, FELHASZNALO, MUNKAALLOMAS, MUVELET, BIZONYLATID, BIZONYLATSZAM, "
                            u"ELOTTE, UTANA, MEGJEGYZES, HASH"_s;

QString szoveg(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

Sor sorOlvasas(const QSqlQuery &q)
{
    Sor s;
    // The indexes follow the column order of SorOszlopok.
    s.id = q.value(0).toLongLong();
    s.ido = idoSzoveg(q.value(1));
    s.felhasznalo = szoveg(q.value(2));
    s.munkaallomas = szoveg(q.value(3));
    s.muvelet = szoveg(q.value(4));
    // A NULL voucher id reads as 0, matching the 0 that NaploIras hashed before binding it as
    // NULL.
    s.bizonylatId = q.value(5).isNull() ? 0 : q.value(5).toLongLong();
    s.bizonylatszam = szoveg(q.value(6));
    s.elotte = szoveg(q.value(7));
    s.utana = szoveg(q.value(8));
    s.megjegyzes = szoveg(q.value(9));
    s.hash = szoveg(q.value(10));
    return s;
}

// A voucher state without what writes of other vouchers change: the number and the counter.
QJsonObject osszevetheto(const QString &allapot)
{
    // Text that is not a JSON object yields an empty object, so two unparsable states compare
    // equal.
    QJsonObject o = QJsonDocument::fromJson(allapot.toUtf8()).object();
    const TableDef &t = schema::Penzmozgasok();
    o.remove(t.columns.at(schema::Bizonylatsor().sorszam).name);
    o.remove(t.columns.at(schema::Bizonylatsor().buildNo).name);
    return o;
}

// Whether the connection is inside a transaction already (a caller's writing transaction, which
// a setting's write then joins).
bool tranzakcioban(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid())
        return false;
    // The type name is checked before the native handle is cast. For SQLite, autocommit 0 means a
    // transaction is open.
    if (qstrcmp(v.typeName(), "sqlite3*") == 0) {
        sqlite3 *h = *static_cast<sqlite3 *const *>(v.constData());
        return h && sqlite3_get_autocommit(h) == 0;
    }
    if (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0) {
        PGconn *h = *static_cast<PGconn *const *>(v.constData());
        // Any PostgreSQL status other than idle (active, in a transaction, or in a failed one)
        // counts as inside a transaction.
        return h && PQtransactionStatus(h) != PQTRANS_IDLE;
    }
    // Unknown drivers report false, so the caller opens its own transaction.
    return false;
}

} // namespace

QString NaploMuveletSzoveg(NaploMuvelet muvelet)
{
    switch (muvelet) {
    case NaploMuvelet::UjBizonylat:
        return u"Új bizonylat"_s;
    case NaploMuvelet::Modositas:
        return u"Módosítás"_s;
    case NaploMuvelet::Rontas:
        return u"Rontás"_s;
    case NaploMuvelet::Torles:
        return u"Törlés"_s;
    case NaploMuvelet::Athelyezes:
        return u"Áthelyezés a napon belül"_s;
    case NaploMuvelet::Ujrasorszamozas:
        return u"Újrasorszámozás"_s;
    case NaploMuvelet::Lezaras:
        return u"Időszak lezárása"_s;
    case NaploMuvelet::LezarasFeloldasa:
        return u"Lezárás feloldása"_s;
    case NaploMuvelet::Importalas:
        return u"Importálás"_s;
    case NaploMuvelet::Visszatoltes:
        return u"Visszatöltés"_s;
    case NaploMuvelet::Beallitas:
        return u"Beállítás módosítása"_s;
    }
    return {};
}

QStringList NaploMuveletSzovegek()
{
    QStringList l;
    // Relies on the enum values being contiguous from UjBizonylat to Beallitas; an operation added
    // after Beallitas needs this bound moved.
    for (int m = int(NaploMuvelet::UjBizonylat); m <= int(NaploMuvelet::Beallitas); ++m)
        l << NaploMuveletSzoveg(NaploMuvelet(m));
    return l;
}

QString NaploAllapot(const TableDef &tabla, const QSqlQuery &sor)
{
    QJsonObject o;
    // Value i is read by position, so the query must select the columns in table order, as
    // columnList() gives them.
    for (qsizetype i = 0; i < tabla.columns.size(); ++i)
        o.insert(tabla.columns.at(i).name, ertekSzoveg(tabla.columns.at(i), sor.value(int(i))));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString BizonylatNaploAllapot(QSqlDatabase db, qint64 id)
{
    const TableDef &t = schema::Penzmozgasok();
    QSqlQuery q =
        execBound(db, u"SELECT "_s + t.columnList() + u" FROM "_s + t.name + u" WHERE ID = ?"_s, {id});
    // No row gives an empty text, which NaploEllenorzes reads as a deleted voucher.
    return q.next() ? NaploAllapot(t, q) : QString();
}

QString BeallitasNaploAllapot(const QString &cim, const QString &ertek)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"CIM"_s, cim}, {u"ERTEK"_s, ertek}}).toJson(QJsonDocument::Compact));
}

void NaploIras(Engine &engine, QSqlDatabase db, const NaploBejegyzes &b)
{
    const NaploSzerzo szerzo = engine.naploSzerzo();
    QString elozo;
    {
        // The highest ID holds the latest hash; on an empty table elozo stays empty and the first
        // row chains to that.
        QSqlQuery q = execBound(db, u"SELECT HASH FROM "_s + naplo().name + u" ORDER BY ID DESC LIMIT 1"_s);
        if (q.next())
            elozo = szoveg(q.value(0));
    }
    Sor s;
    // The writer's own time is used when valid; formatting it to whole seconds makes the stored
    // text equal to what idoSzoveg reads back.
    const QDateTime ido = szerzo.ido.isValid() ? szerzo.ido : QDateTime::currentDateTime();
    s.ido = ido.toString(IdoFormatum);
    s.felhasznalo = szerzo.felhasznalo;
    s.munkaallomas = szerzo.munkaallomas;
    s.muvelet = NaploMuveletSzoveg(b.muvelet);
    s.bizonylatId = b.bizonylatId;
    s.bizonylatszam = b.bizonylatszam;
    s.elotte = b.elotte;
    s.utana = b.utana;
    s.megjegyzes = b.megjegyzes;
    s.hash = hashSzamitas(s, elozo);
    // The database assigns the ID, so one placeholder fewer than the column count is bound, in Sor
    // order; a voucher id of 0 is bound as NULL.
    execBound(db,
              u"INSERT INTO "_s + naplo().name + u" ("_s + naplo().columnList({}, true) + u") VALUES ("_s +
                  placeholders(naplo().columns.size() - 1) + u")"_s,
              {s.ido, szovegVagyNull(s.felhasznalo), szovegVagyNull(s.munkaallomas), s.muvelet,
               s.bizonylatId > 0 ? QVariant(s.bizonylatId) : QVariant(QMetaType::fromType<qlonglong>()),
               szovegVagyNull(s.bizonylatszam), szovegVagyNull(s.elotte), szovegVagyNull(s.utana),
               szovegVagyNull(s.megjegyzes), s.hash});
}

namespace {

// The text a logged setting stands for while it has never been written; nothing for a setting
// the log does not follow.
std::optional<QStringView> naplozottAlapertek(const QString &cim)
{
    namespace b = beallitas;
    // Only these five settings are logged; each maps to the default it stands for while unwritten.
    for (const auto &[nev, alapertek] :
         {std::pair{b::KulonSorszam.nev, b::KulonSorszam.alapertek},
          std::pair{b::InduloSorszamBevetel.nev, b::InduloSorszamBevetel.alapertek},
          std::pair{b::InduloSorszamKiadas.nev, b::InduloSorszamKiadas.alapertek},
          std::pair{b::AltalanosElotag.nev, b::AltalanosElotag.alapertek},
          std::pair{b::SzigoruUzemmod.nev, b::SzigoruUzemmod.alapertek}})
        if (nev == cim)
            return alapertek;
    return std::nullopt;
}

} // namespace

bool NaplozottBeallitas(const QString &cim)
{
    return naplozottAlapertek(cim).has_value();
}

bool NaplozottBeallitasMentes(Engine &engine, QSqlDatabase db, const QString &cim, const QString &ertek,
                              QString *hiba)
{
    // Settings the log does not follow are written directly, with no log row.
    if (!NaplozottBeallitas(cim))
        return BeallitasMentes(db, cim, ertek, hiba);
    // Inside the caller's writing transaction the row joins it; otherwise the write has its own.
    std::optional<Tranzakcio> tranzakcio;
    // When the caller's transaction is open, none is created here, so committing or rolling back
    // is left to the caller.
    if (!tranzakcioban(db))
        tranzakcio.emplace(engine, db);
    try {
        // A transaction that failed to start skips the write and ends in the generic message
        // below.
        if (!tranzakcio || tranzakcio->isActive()) {
            QString regi;
            QSqlQuery q = execBound(db, u"SELECT ERTEK FROM BEALLITASOK WHERE CIM = ?"_s, {cim});
            const bool volt = q.next();
            if (volt)
                regi = szoveg(q.value(0));
            // The read query is released before the same connection writes.
            q.finish();
            // Writing the current value again is reported as success with no write and no row.
            if (volt && regi == ertek)
                return true;
            // A setting never written stands for its default: writing the default changes nothing
            // the book does, and is not logged.
            const bool valtozik = volt || ertek != *naplozottAlapertek(cim);
            if (BeallitasMentes(db, cim, ertek, hiba)) {
                if (valtozik)
                    NaploIras(engine, db,
                              {NaploMuvelet::Beallitas,
                               0,
                               {},
                               volt ? BeallitasNaploAllapot(cim, regi) : QString(),
                               BeallitasNaploAllapot(cim, ertek),
                               {}});
                // A failed commit falls through to the generic message.
                if (!tranzakcio || tranzakcio->commit())
                    return true;
            } else {
                // BeallitasMentes has already filled hiba, so its text is kept.
                return false;
            }
        }
    } catch (const SqlError &) {
    }
    // Reached after an SqlError, a transaction that failed to start, or a failed commit.
    if (hiba)
        *hiba = u"A beállítást ("_s + cim + u") nem sikerült elmenteni!"_s;
    return false;
}

void NaploTablaBiztositas(Engine &engine, QSqlDatabase db)
{
    // The table is created only when missing; the engine may return several statements, run in
    // order.
    if (!engine.tableExists(db, naplo().name))
        for (const QString &sql : engine.createTable(naplo()))
            execBound(db, sql);
}

bool VisszatoltesNaplozasa(Engine &engine, QSqlDatabase db, const QString &fajl, QString *hiba)
{
    try {
        // The table is ensured before the transaction starts, so the restore row always has a
        // table to go into.
        NaploTablaBiztositas(engine, db);
        Tranzakcio tranzakcio(engine, db);
        if (!tranzakcio.isActive()) {
            if (hiba)
                *hiba = tranzakcio.error();
            return false;
        }
        NaploIras(engine, db, {NaploMuvelet::Visszatoltes, 0, {}, {}, {}, u"Mentésállomány: "_s + fajl});
        if (tranzakcio.commit())
            return true;
        if (hiba)
            *hiba = tranzakcio.error();
        return false;
    } catch (const SqlError &e) {
        if (hiba)
            *hiba = e.text();
        return false;
    }
}

QList<NaploRekord> NaploOlvasas(QSqlDatabase db, const NaploFeltetel &szuro)
{
    // Times are stored as IdoFormatum texts (timestamps on the server), which order as times.
    QStringList feltetelek;
    QVariantList ertekek;
    // The start day counts from its midnight inclusive; the end day's limit is the next midnight,
    // exclusive. Example: tol = ig = day D selects times from D 00:00:00 up to but not including
    // D+1 00:00:00.
    if (szuro.tol.isValid()) {
        feltetelek << u"IDOPONT >= ?"_s;
        ertekek << QDateTime(szuro.tol, QTime(0, 0)).toString(IdoFormatum);
    }
    if (szuro.ig.isValid()) {
        feltetelek << u"IDOPONT < ?"_s;
        ertekek << QDateTime(szuro.ig.addDays(1), QTime(0, 0)).toString(IdoFormatum);
    }
    if (!szuro.felhasznalo.isEmpty()) {
        feltetelek << u"FELHASZNALO = ?"_s;
        ertekek << szuro.felhasznalo;
    }
    if (!szuro.muvelet.isEmpty()) {
        feltetelek << u"MUVELET = ?"_s;
        ertekek << szuro.muvelet;
    }
    if (szuro.bizonylatId > 0) {
        feltetelek << u"BIZONYLATID = ?"_s;
        ertekek << szuro.bizonylatId;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The bound values follow the order in which the conditions were added.
    if (!execStatement(q,
                       u"SELECT "_s + SorOszlopok + u" FROM "_s + naplo().name +
                           (feltetelek.isEmpty() ? QString() : u" WHERE "_s + feltetelek.join(u" AND "_s)) +
                           u" ORDER BY ID"_s,
                       ertekek))
        throw SqlError(q.lastError());
    QList<NaploRekord> sorok;
    while (q.next()) {
        const Sor s = sorOlvasas(q);
        // The time text is parsed back with the format it was written in.
        sorok.append({s.id, QDateTime::fromString(s.ido, IdoFormatum), s.felhasznalo, s.munkaallomas,
                      s.muvelet, s.bizonylatId, s.bizonylatszam, s.elotte, s.utana, s.megjegyzes});
    }
    return sorok;
}

QStringList NaploFelhasznalok(QSqlDatabase db)
{
    QSqlQuery q = execBound(db, u"SELECT DISTINCT FELHASZNALO FROM "_s + naplo().name +
                                    u" WHERE FELHASZNALO IS NOT NULL"_s);
    QStringList nevek;
    while (q.next())
        nevek << q.value(0).toString();
    // DISTINCT leaves the database's order, so the names are sorted here in Hungarian order.
    hungarian::sort(nevek);
    return nevek;
}

NaploEllenorzesEredmeny NaploEllenorzes(QSqlDatabase db)
{
    NaploEllenorzesEredmeny e;
    // The state each voucher's last row leaves it in (empty: deleted), and that row.
    std::map<qint64, std::pair<QString, qint64>> allapotok;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execStatement(q, u"SELECT "_s + SorOszlopok + u" FROM "_s + naplo().name + u" ORDER BY ID"_s,
                           {}))
            throw SqlError(q.lastError());
        QString elozo;
        const QString visszatoltes = NaploMuveletSzoveg(NaploMuvelet::Visszatoltes);
        while (q.next()) {
            const Sor s = sorOlvasas(q);
            ++e.sorok;
            // The first row whose recomputed hash differs ends the check; e.sorok then gives its
            // position in the walk.
            if (hashSzamitas(s, elozo) != s.hash) {
                e.rendben = false;
                e.naploSor = s.id;
                e.uzenet = u"A változásnapló láncolata megszakad a(z) %1. sornál (azonosító: %2): ez a sor, "
                           u"vagy egy előtte lévő sor utólag megváltozott, illetve törölték!"_s.arg(e.sorok)
                               .arg(s.id);
                return e;
            }
            // The chain continues from the stored hash, which has just been shown to match.
            elozo = s.hash;
            // A restore brings back the journal of a backup: the states logged before it are gone.
            if (s.muvelet == visszatoltes)
                allapotok.clear();
            // A later row about the same voucher replaces the earlier one; an empty utana marks
            // the voucher as deleted.
            if (s.bizonylatId > 0)
                allapotok[s.bizonylatId] = {s.utana, s.id};
        }
    }
    // Vouchers are checked in ascending id, and only the first mismatch is reported.
    for (const auto &[id, allapot] : allapotok) {
        const QString most = BizonylatNaploAllapot(db, id);
        const QString &naplozott = allapot.first;
        QString hiba;
        // Three cases: logged as deleted but present, missing though not deleted, or present with
        // content that differs once the number and counter are set aside.
        if (naplozott.isEmpty() && !most.isEmpty())
            hiba = u"A(z) %1 azonosítójú bizonylat a napló szerint törölve lett (%2. azonosítójú sor), "
                   u"mégis szerepel a pénztárkönyvben!"_s;
        else if (!naplozott.isEmpty() && most.isEmpty())
            hiba = u"A(z) %1 azonosítójú bizonylat hiányzik a pénztárkönyvből, pedig a napló szerint "
                   u"(%2. azonosítójú sor) nem törölték!"_s;
        else if (!naplozott.isEmpty() && osszevetheto(naplozott) != osszevetheto(most))
            hiba = u"A(z) %1 azonosítójú bizonylat eltér attól, amit a napló utolsó rá vonatkozó sora "
                   u"(%2. azonosítójú sor) rögzített: a programon kívül módosították!"_s;
        if (!hiba.isEmpty()) {
            e.rendben = false;
            e.naploSor = allapot.second;
            e.bizonylat = id;
            // %1 takes the voucher id and %2 the ID of its last log row.
            e.uzenet = hiba.arg(id).arg(allapot.second);
            return e;
        }
    }
    // Reached only when both the chain and every voucher compared cleanly.
    e.uzenet = u"A változásnapló ép: %1 sor láncolata hibátlan, és a pénztárkönyv bizonylatai megegyeznek "
               u"a naplóban rögzített állapotukkal."_s.arg(e.sorok);
    return e;
}

} // namespace tb
