/*
 * Keeps a display order over a subclass's rows and applies the value rules that sorting and typed
 * search share. m_sorrend maps each display row to the list's own row, and every public row
 * accessor goes through it, so a subclass only ever answers in its own order. adatcsere rebuilds
 * that map after the subclass swaps its data, sorting again by the remembered sort field. rendezes
 * sorts the current rows and moves the persistent indexes, so views keep their current row. The
 * current-row colour is tied to an ID, and changing it repaints only the rows that are affected.
 */
#include "racsmodell.h"

#include "hungarian.h"

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Both an invalid QVariant and a null one count as NULL here, so either kind sorts first and
// yields an empty display text.
bool ures(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Turns the partial ordering from QVariant::compare into the -1/0/1 sign that
// RacsErtekOsszehasonlitas returns.
int elojel(QPartialOrdering o, const QVariant &a, const QVariant &b)
{
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    // Values that do not compare as such compare as their texts.
    return hungarian::compare(a.toString(), b.toString());
}

// Only these types make the search compare number keys. Any other type, including a QString that
// holds digits, is searched as text.
bool szamErtek(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool datumErtek(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A number as compared: sign, digits and the decimal comma, without the grouping blanks (and
// dots) and the unit after it. Empty when the text holds anything else.
QString szamKulcs(QStringView szoveg)
{
    // Worked example: for "1 234,5 Ft" the blanks are skipped and the digits and comma are kept.
    // The F and t set egyseg, which gives "1234,5". For "12 Ft 3" the 3 comes after the unit, so
    // the result is empty. A minus sign is kept only while the key is still empty, that is, in
    // front of the first digit.
    QString kulcs;
    bool egyseg = false; // the letters of the unit end the number
    for (const QChar c : szoveg) {
        if (c.isSpace() || c == u'.')
            continue;
        if (c.isLetter()) {
            egyseg = true;
            continue;
        }
        if (egyseg || !(c.isDigit() || c == u',' || (c == u'-' && kulcs.isEmpty())))
            return {};
        kulcs += c;
    }
    return kulcs;
}

// A date as compared: its digits, the day and month in two digits. A group that is still being
// typed (the last one, with no separator after it) stays as typed. Empty when the text holds
// anything but digits and separators.
QString datumKulcs(QStringView szoveg)
{
    // Worked example: for "12.3." the dot closes "12", and the next dot closes "3", which is
    // padded to "03", giving "1203". For "12.3" the last group has no separator after it and stays
    // unpadded, giving "123". Each later keystroke therefore still matches from the front.
    QString kulcs;
    QString csoport;
    for (const QChar c : szoveg) {
        if (c.isDigit()) {
            csoport += c;
            continue;
        }
        if (!(c.isSpace() || c == u'.' || c == u'-' || c == u'/' || c == u':'))
            return {};
        if (!csoport.isEmpty())
            kulcs += csoport.rightJustified(2, u'0');
        csoport.clear();
    }
    return kulcs + csoport;
}

// An empty key never matches. A typed text that reduces to nothing (only a unit, or letters in a
// date column) therefore finds no row instead of every row.
bool eleje(const QString &szoveg, const QString &keresett)
{
    return !keresett.isEmpty() && szoveg.startsWith(keresett);
}

} // namespace

// Hidden columns have the fixed width 10, left alignment, are not computed, and have lathato set
// to false, so the grid skips them.
RacsOszlop RejtettOszlop(const QString &mezo)
{
    return {mezo, mezo, 10, Qt::AlignLeft | Qt::AlignVCenter, false, false};
}

// For numbers and dates, both the cell text and the typed text go through the same key function,
// so grouping blanks, units and date separators can differ between them. All other values use the
// text path.
bool RacsKeresesEgyezik(const QVariant &ertek, const QString &szoveg, const QString &begepelt)
{
    // Typing nothing matches no row. kereses then returns -1 instead of the first row.
    if (begepelt.isEmpty())
        return false;
    if (szamErtek(ertek))
        return eleje(szamKulcs(szoveg), szamKulcs(begepelt));
    if (datumErtek(ertek))
        return eleje(datumKulcs(szoveg), datumKulcs(begepelt));
    // Only the typed text and the leading part of the cell, as long as the folded typed text, are
    // folded. The rest of a long cell is never processed.
    const QString keresett = hungarian::fold(begepelt);
    return szoveg.size() >= keresett.size() &&
           hungarian::fold(QStringView(szoveg).left(keresett.size())) == keresett;
}

QString IranyKod(Qt::SortOrder irany)
{
    return irany == Qt::DescendingOrder ? u"DESC"_s : u"ASC"_s;
}

// Worked example: (NULL, 5) gives -1, (5, NULL) gives 1 and (NULL, NULL) gives 0, so NULL sorts
// before every value in ascending order.
int RacsErtekOsszehasonlitas(const QVariant &a, const QVariant &b)
{
    const bool ua = ures(a);
    const bool ub = ures(b);
    if (ua || ub)
        return ua == ub ? 0 : (ua ? -1 : 1);
    // Two strings use the Hungarian order. Every other pair, including a string against a number,
    // goes through QVariant::compare and elojel.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return hungarian::compare(a.toString(), b.toString());
    return elojel(QVariant::compare(a, b), a, b);
}

TRacsModell::TRacsModell(QList<RacsOszlop> oszlopok, QObject *parent)
    : QAbstractTableModel(parent), m_oszlopok(std::move(oszlopok))
{
}

// The search is a linear scan. If two columns share a field name, the first one wins.
int TRacsModell::mezoOszlopa(QStringView mezo) const
{
    for (int i = 0; i < m_oszlopok.size(); ++i)
        if (mezo.compare(m_oszlopok.at(i).mezo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Labels beyond the number of columns are ignored, and columns without a new label keep their old
// one. All header sections are reported as changed.
void TRacsModell::setFeliratok(const QStringList &feliratok)
{
    for (int i = 0; i < m_oszlopok.size() && i < feliratok.size(); ++i)
        m_oszlopok[i].felirat = feliratok.at(i);
    if (!m_oszlopok.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_oszlopok.size()) - 1);
}

qint64 TRacsModell::id(int sor) const
{
    if (sor < 0 || sor >= rowCount())
        return 0;
    return forrasId(forras(sor));
}

// The scan goes in display order and calls forrasId for each row, so its cost grows with the
// length of the list. If an ID appears twice, the first display row is returned.
int TRacsModell::idSora(qint64 keresett) const
{
    const int n = rowCount();
    for (int sor = 0; sor < n; ++sor)
        if (forrasId(forras(sor)) == keresett)
            return sor;
    return -1;
}

QString TRacsModell::cellaSzoveg(int sor, int oszlop) const
{
    if (sor < 0 || sor >= rowCount() || oszlop < 0 || oszlop >= columnCount())
        return {};
    return forrasSzoveg(forras(sor), oszlop);
}

QVariant TRacsModell::cellaErtek(int sor, int oszlop) const
{
    if (sor < 0 || sor >= rowCount() || oszlop < 0 || oszlop >= columnCount())
        return {};
    return forrasErtek(forras(sor), oszlop);
}

// A NULL value gives an empty text. Dates and date-times get the fixed formats, and every other
// type uses QVariant::toString.
QString TRacsModell::forrasSzoveg(int forrasSor, int oszlop) const
{
    const QVariant v = forrasErtek(forrasSor, oszlop);
    if (ures(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(u"yyyy.MM.dd."_s);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"yyyy.MM.dd. HH:mm"_s);
    default:
        return v.toString();
    }
}

std::vector<int> TRacsModell::rendezettSorrend(int oszlop, Qt::SortOrder irany) const
{
    // Both directions use the same stable sort, with the comparison flipped, instead of reversing
    // an ascending result. Equal rows therefore keep their list order in descending order too.
    const int n = forrasSorokSzama();
    // Each value is read once; texts are compared in place.
    std::vector<QVariant> kulcsok;
    kulcsok.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        kulcsok.push_back(forrasErtek(i, oszlop));
    std::vector<int> sorrend(static_cast<std::size_t>(n));
    std::iota(sorrend.begin(), sorrend.end(), 0);
    std::stable_sort(sorrend.begin(), sorrend.end(), [&](int a, int b) {
        const int c = RacsErtekOsszehasonlitas(kulcsok[std::size_t(a)], kulcsok[std::size_t(b)]);
        // Worked example: for values [B, NULL, A] in ascending order, the result is [1, 2, 0]. In
        // descending order it is [0, 2, 1].
        return irany == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return sorrend;
}

QColor TRacsModell::sorHatter(int) const
{
    return {};
}

bool TRacsModell::felkover(int) const
{
    return false;
}

// The subclass's data change must happen between beginResetModel and endResetModel so that views
// drop every index that pointed into the old rows.
void TRacsModell::adatcsere(const std::function<void()> &csere)
{
    beginResetModel();
    csere();
    // The sort field is remembered by its name. If no sort field was set, or its name is no longer
    // a column, the list's own order 0..n-1 is used.
    const int oszlop = mezoOszlopa(m_rendezoMezo);
    if (oszlop >= 0) {
        // A plain assignment is enough here because the reset already invalidates persistent
        // indexes, so sorrendAlkalmazas is not needed.
        m_sorrend = rendezettSorrend(oszlop, m_irany);
    } else {
        m_sorrend.resize(std::size_t(forrasSorokSzama()));
        std::iota(m_sorrend.begin(), m_sorrend.end(), 0);
    }
    endResetModel();
}

void TRacsModell::setMintak(int oszlop, const QStringList &mintak)
{
    if (oszlop >= 0 && oszlop < m_oszlopok.size())
        m_oszlopok[oszlop].mintak = mintak;
}

bool TRacsModell::rendezes(const QString &mezo, Qt::SortOrder irany)
{
    const int oszlop = mezoOszlopa(mezo);
    // A calculated or unknown field is refused before any state changes, so the previous sort
    // field and direction stay in effect.
    if (oszlop < 0 || m_oszlopok.at(oszlop).szamitott)
        return false;
    m_rendezoMezo = m_oszlopok.at(oszlop).mezo;
    m_irany = irany;
    sorrendAlkalmazas(rendezettSorrend(oszlop, irany));
    return true;
}

// Persistent indexes are first recorded by their list row under the old map. After the map
// changes, they are placed at that list row's new display row. The new order must hold the same
// rows as the old one, because hely is indexed by list row.
void TRacsModell::sorrendAlkalmazas(const std::vector<int> &sorrend)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList regi = persistentIndexList();
    QList<int> forrasok;
    forrasok.reserve(regi.size());
    for (const QModelIndex &i : regi)
        forrasok << forras(i.row());
    m_sorrend = sorrend;
    std::vector<int> hely(m_sorrend.size());
    for (std::size_t sor = 0; sor < m_sorrend.size(); ++sor)
        hely[std::size_t(m_sorrend[sor])] = int(sor);
    QModelIndexList uj;
    uj.reserve(regi.size());
    for (int i = 0; i < regi.size(); ++i)
        uj << index(hely[std::size_t(forrasok.at(i))], regi.at(i).column());
    changePersistentIndexList(regi, uj);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Only the current sort field is searched, in display order. Before any sort has been applied,
// mezoOszlopa finds no column and the result is -1.
int TRacsModell::kereses(const QString &eleje) const
{
    const int oszlop = mezoOszlopa(m_rendezoMezo);
    if (oszlop < 0)
        return -1;
    const int n = rowCount();
    for (int sor = 0; sor < n; ++sor) {
        const int s = forras(sor);
        if (RacsKeresesEgyezik(forrasErtek(s, oszlop), forrasSzoveg(s, oszlop), eleje))
            return sor;
    }
    return -1;
}

// Every cell's background and foreground roles are reported as changed, so the new colour reaches
// the current row wherever it is shown.
void TRacsModell::setAktualisSorSzin(const QColor &szin)
{
    m_aktualisSzin = szin;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

bool TRacsModell::aktualisSorSzinBe() const
{
    // A colour counts as switched off when it is invalid or when its RGB equals white. Alpha plays
    // no part in the comparison.
    return m_aktualisSzin.isValid() && m_aktualisSzin.rgb() != QColor(Qt::white).rgb();
}

// The old and the new row are both repainted. An ID that is not listed, such as 0 when no rows
// carry it, repaints nothing.
void TRacsModell::setAktualisId(qint64 uj)
{
    if (uj == m_aktualisId)
        return;
    const qint64 regi = m_aktualisId;
    m_aktualisId = uj;
    sorFrissites(regi);
    sorFrissites(uj);
}

void TRacsModell::sorFrissites(qint64 azonosito)
{
    const int sor = idSora(azonosito);
    if (sor >= 0 && columnCount() > 0)
        emit dataChanged(index(sor, 0), index(sor, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

int TRacsModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sorrend.size());
}

int TRacsModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_oszlopok.size());
}

// checkIndex rejects invalid indexes and indexes with a parent before forras is used, because
// forras uses at() on m_sorrend.
QVariant TRacsModell::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int sor = forras(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return forrasSzoveg(sor, index.column());
    case Qt::TextAlignmentRole:
        return QVariant(m_oszlopok.at(index.column()).igazitas.toInt());
    case Qt::BackgroundRole: {
        // The current-row colour takes precedence over the subclass's own row background and
        // forces black text. It applies only while aktualisSorSzinBe is true.
        if (aktualisSorSzinBe() && forrasId(sor) == m_aktualisId)
            return QBrush(m_aktualisSzin);
        const QColor szin = sorHatter(sor);
        return szin.isValid() ? QVariant(QBrush(szin)) : QVariant();
    }
    case Qt::ForegroundRole:
        if (aktualisSorSzinBe() && forrasId(sor) == m_aktualisId)
            return QBrush(Qt::black);
        return {};
    case Qt::FontRole:
        if (felkover(sor)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

// Only horizontal sections carry labels, which are always left-aligned. A vertical header gets no
// data.
QVariant TRacsModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_oszlopok.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_oszlopok.at(section).felirat;
    if (role == Qt::TextAlignmentRole)
        return QVariant((Qt::AlignLeft | Qt::AlignVCenter).toInt());
    return {};
}

// Cells can be selected but never edited, and no cell has children.
Qt::ItemFlags TRacsModell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace tb
