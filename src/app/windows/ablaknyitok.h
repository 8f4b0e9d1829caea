#pragma once

// How the windows of different folders open each other: the main window's buttons, the
// register's editor, print and report windows and the editor's print offer. main() and the
// tests use the same wiring.

#include "beallitasfo.h"
#include "hazipenztarnyilvform.h"

#include <QDate>

class QWidget;

namespace tb {

class AppContext;
class TMainForm;

// The register's openers: the voucher editor (with the general settings for the first voucher
// without an opening balance), the voucher print window for one voucher and for the listed ones,
// and the print offer of the editors it opens.
HazipenztarNyitok HazipenztarNyitokKeszitese(AppContext &context);

// The editor for a new voucher of `tipus` ("&Bevétel", "&Kiadás" of the main window), with the
// print offer after saving.
void UjBizonylatMegnyitasa(AppContext &context, QChar tipus, QWidget *parent);

// The cash report printed after a closing, for the interval chosen in the closing window, after
// its permission check.
void ZarasUtaniPenztarjelentes(AppContext &context, const QDate &tol, const QDate &ig, QWidget *parent);

// The closing window ("&Zárás" of the main window), with the cash report after a closing.
void ZarasMegnyitasa(AppContext &context, QWidget *parent);

// The settings window, on the category `panel` when it is not the start panel (after its
// permission check; refused, the window does not open). True when something was saved; a main
// window as `parent` then takes the new settings (TMainForm::BeallitasokMentese).
bool BeallitasokMegnyitasa(AppContext &context, QWidget *parent, beallitasfo::Panel panel);

// What the main window's buttons open: new vouchers, the cash register (through its filter), the
// closing, the charts, the settings and the master data.
void FoablakNyitokBeallitasa(AppContext &context, TMainForm &foablak);

} // namespace tb
