#pragma once

// The check of every database of the system, as an administrator runs it without a desktop:
// the system database and each company's, each opened as the program opens it (the embedded
// engine reads every page of a file then and refuses a damaged one), then the checks of
// AdatbazisVizsgalatok() on each database that opened.

#include "cegek.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tb {
class AppContext;
}

namespace tb::parancs {

struct AdatbazisAllapot
{
    QString adatbazis;
    QString cegnev; // empty for the system database
    QStringList hibak;
    bool rendben() const { return hibak.isEmpty(); }
};

// A check run on every database that opened: the text of each fault it finds, none when the
// database is right. `rendszer` tells the system database from a company's.
struct AdatbazisVizsgalat
{
    QString nev;
    std::function<QStringList(AppContext &context, QSqlDatabase &db, bool rendszer)> vizsgalat;
};

// The checks, in order: the whole file read through for damage, the tables of the database's kind
// all there, a company's change log unbroken and agreeing with its vouchers. Further checks of a
// database's contents join this list.
const QList<AdatbazisVizsgalat> &AdatbazisVizsgalatok();

// Every database, the system database first, then the companies in name order. `haladas` is told
// each database's step. Database errors of the system connection propagate as SqlError.
QList<AdatbazisAllapot> AdatbazisokEllenorzese(AppContext &context, const Haladas &haladas = {});

} // namespace tb::parancs
