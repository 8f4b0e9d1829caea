#pragma once

// The journal list: the vouchers that pass the register's filter, in numbering order, with the
// rounding, the running balance, the printed number, the daily-limit marks and the totals. The
// register window, the voucher printing, the reports and the spreadsheet export all read it.
//
// The list is a snapshot held in memory: one query reads the rows and one pass over them
// computes the balance, checks the numbers and adds up the totals. When the numbers of a
// date-only list are out of order the journal is renumbered (up to three attempts, 1.5 s apart)
// and read again.

#include "bizonylat.h"
#include "money.h"
#include "penztarkonyv.h"
#include "szovegtar.h"
#include "szures.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tb {

// What the filter window hands over: the conditions other than the date interval (with their
// description lines), and the date interval (null ends are open).
struct NaploSzuro
{
    SzuroFeltetel egyeb;
    QDate tol;
    QDate ig;
};

// The list's columns, by the names of the register's grid.
enum class NaploOszlop
{
    DATUM,
    CALCSORSZAM,
    UGYFELNEV,
    JOGCIM1,
    BIZONYLATSZAM1,
    SZOVEG1,
    BEVETEL,
    KIADAS,
    EGYENLEG,
    KEREKITES,
    MELLEKLET,
    OSSZEG1,
    JOGCIM2,
    BIZONYLATSZAM2,
    SZOVEG2,
    OSSZEG2,
    JOGCIM3,
    BIZONYLATSZAM3,
    SZOVEG3,
    OSSZEG3,
    FELHASZNALONEV,
    SORSZAM,
    ID,
    BUILDNO,
    CALCMEZO,
    TIPUS,
    RONTOTT,
};
// The column's field name ("DATUM", "CALCSORSZAM", ...) and back; nullopt for an unknown name
// (letter case ignored).
QString NaploOszlopNev(NaploOszlop oszlop);
std::optional<NaploOszlop> NaploOszlopNevbol(QStringView nev);

// The statement the list reads its rows with, before its conditions and order: every column of
// the voucher row (schema::Bizonylatsor() positions) of PENZMOZGASOK "hp".
QString NaploListaLekerdezes();

// Shown when the numbers could not be put in order (the list is still usable).
QString SorszamJavitasSikertelenUzenet();

class NaploLista
{
public:
    // How the list waits between two renumbering attempts; the default sleeps.
    using Varakozas = std::function<void(std::chrono::milliseconds)>;

    NaploLista();
    NaploLista(NaploLista &&) noexcept;
    NaploLista &operator=(NaploLista &&) noexcept;
    ~NaploLista();

    // Reads the list for the filter from the company's journal. `varakozas` is called before the
    // second and third renumbering attempt. Throws SqlError when reading fails.
    static NaploLista felepites(Penztarkonyv &konyv, const NaploSzuro &szuro,
                                const Varakozas &varakozas = {});

    // --- rows, in numbering order (DATUM, TIPUS when numbered apart, SORSZAM) ---
    qsizetype size() const { return m_darab; }
    bool isEmpty() const { return m_darab == 0; }

    qint64 id(qsizetype i) const { return sor(i).id; }
    QChar tipus(qsizetype i) const { return QChar(sor(i).tipus); }
    int sorszam(qsizetype i) const { return sor(i).sorszam; }
    QDate datum(qsizetype i) const { return QDate::fromJulianDay(sor(i).datum); }
    Money bevetel(qsizetype i) const { return Money::fromRaw(sor(i).bevetel); }
    Money kiadas(qsizetype i) const { return Money::fromRaw(sor(i).kiadas); }
    // Item line n = 1..3.
    Money osszeg(qsizetype i, int n) const { return Money::fromRaw(sor(i).osszeg[std::size_t(n - 1)]); }
    QString bizonylatszam(qsizetype i, int n) const { return szoveg(i, 1 + (n - 1) * 3); }
    QString jogcim(qsizetype i, int n) const { return szoveg(i, 2 + (n - 1) * 3); }
    QString tetelSzoveg(qsizetype i, int n) const { return szoveg(i, 3 + (n - 1) * 3); }
    QString ugyfelnev(qsizetype i) const { return szoveg(i, 0); }
    QString felhasznalonev(qsizetype i) const { return szoveg(i, 10); }
    int melleklet(qsizetype i) const { return sor(i).melleklet; }
    bool rontott(qsizetype i) const { return sor(i).rontott; }
    int buildNo(qsizetype i) const { return sor(i).buildNo; }
    // |BEVETEL - KIADAS| - (OSSZEG1 + OSSZEG2 + OSSZEG3): positive when rounded up
    // (KerekitesiKulonbseg).
    Money kerekites(qsizetype i) const;
    // The row's voucher with every column as read.
    Bizonylat bizonylat(qsizetype i) const;
    // The running balance after the row (a running total from 0 when the list is filtered by
    // more than the date).
    Money egyenleg(qsizetype i) const { return Money::fromRaw(sor(i).egyenleg); }
    // The printed voucher number.
    QString calcSorszam(qsizetype i) const;
    // True when the row closes a day above the daily limit (CALCMEZO "M").
    bool limitJel(qsizetype i) const { return sor(i).limitJel; }
    // A column's value for display and export: texts as QString, amounts as Money (QVariant of
    // Money), dates as QDate, numbers as qint64/int; CALCMEZO "0" or "M", RONTOTT "T" or null.
    QVariant ertek(qsizetype i, NaploOszlop oszlop) const;

    // The row of the voucher, nullopt when it is not listed.
    std::optional<qsizetype> keres(qint64 id) const;

    // Display order: row indexes sorted by the column (ties in numbering order). DATUM sorts in
    // numbering order, descending the reverse of it.
    std::vector<std::int32_t> rendezes(NaploOszlop oszlop, Qt::SortOrder irany) const;

    // --- the list as a whole ---
    // Only the date interval filters the list: balances are real, numbers were checked.
    bool csakDatum() const { return m_csakDatum; }
    // Some filter applies (the register's "( Szűrt lista! )").
    bool szurt() const { return !m_leiras.isEmpty(); }
    // The filter's description lines, finished ("." on the last).
    const QStringList &leiras() const { return m_leiras; }
    const QDate &tol() const { return m_tol; }
    const QDate &ig() const { return m_ig; }
    // The balance before the first day of the filter; 0 unless csakDatum().
    Money idoszakNyito() const { return m_nyito; }
    // The balance after the last listed voucher; the opening when the list is empty.
    Money idoszakZaro() const { return m_zaro; }
    // Totals of the listed vouchers that are not voided.
    Money bevetelOsszesen() const { return m_bevetelOsszesen; }
    Money kiadasOsszesen() const { return m_kiadasOsszesen; }
    Money osszesenKulonbseg() const { return m_bevetelOsszesen - m_kiadasOsszesen; }
    // Rounding of income vouchers minus rounding of expense vouchers.
    Money kerekitesOsszesen() const { return m_kerekitesOsszesen; }
    // The closed-period day as read when the list was built; null when none.
    const QDate &lezartNap() const { return m_lezartNap; }
    // False when the numbers were still out of order after the renumbering attempts.
    bool sorszamRendben() const { return m_sorszamRendben; }
    // Renumbering attempts made while building (0 when the numbers were in order).
    int javitasiKiserletek() const { return m_kiserletek; }
    // Some listed row has a negative balance.
    bool vanNegativEgyenleg() const;
    // Some listed row closes a day above the daily limit.
    bool vanLimitJel() const;
    // The limit read when the list was built; 0 for none.
    qint64 napiLimit() const { return m_limit; }
    const SorszamFormatum &formatum() const { return m_formatum; }
    // The company settings read with the list, in the same query.
    const KonyvBeallitasok &beallitasok() const { return m_beallitasok; }

    // Bytes the list holds on the heap.
    std::size_t memoria() const;

private:
    struct Sor
    {
        std::int64_t id;
        std::int64_t bevetel;
        std::int64_t kiadas;
        std::array<std::int64_t, 3> osszeg;
        std::int64_t egyenleg;
        std::int32_t sorszam;
        std::int32_t buildNo;
        std::int32_t datum; // Julian day
        std::int32_t melleklet;
        // UGYFELNEV, then BIZONYLATSZAM, JOGCIM, SZOVEG of lines 1-3, then FELHASZNALONEV
        std::array<SzovegTar::Azonosito, 11> szovegek;
        char16_t tipus;
        bool rontott;
        bool limitJel;
    };
    static constexpr int BlokkBitek = 12; // 4096 rows a block: growing never copies rows

    const Sor &sor(qsizetype i) const
    {
        return m_blokkok[std::size_t(i) >> BlokkBitek][std::size_t(i) & BlokkMaszk];
    }
    Sor &sor(qsizetype i) { return m_blokkok[std::size_t(i) >> BlokkBitek][std::size_t(i) & BlokkMaszk]; }
    Sor &ujSor();
    static Money sorKerekites(const Sor &s);
    QString szoveg(qsizetype i, int mezo) const
    {
        return m_szovegek.szoveg(sor(i).szovegek[std::size_t(mezo)]);
    }
    bool olvasas(Penztarkonyv &konyv, const QString &sql, const QVariantList &values);
    void torles();

    static constexpr std::size_t BlokkMaszk = (std::size_t(1) << BlokkBitek) - 1;

    std::vector<std::unique_ptr<Sor[]>> m_blokkok;
    qsizetype m_darab = 0;
    SzovegTar m_szovegek;
    KonyvBeallitasok m_beallitasok;
    SorszamFormatum m_formatum;
    bool m_kulon = true;
    bool m_csakDatum = true;
    QStringList m_leiras;
    QDate m_tol;
    QDate m_ig;
    QDate m_lezartNap;
    Money m_nyito;
    Money m_zaro;
    Money m_bevetelOsszesen;
    Money m_kiadasOsszesen;
    Money m_kerekitesOsszesen;
    qint64 m_limit = 0;
    bool m_sorszamRendben = true;
    int m_kiserletek = 0;
};

} // namespace tb
