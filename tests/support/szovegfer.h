#pragma once

// Whether every text a window shows is whole on the screen: each shown label's, button's and
// grid heading's text fits the part of its rectangle that its parents leave visible, in width
// and in height, with room for the capital accented letters (Á É Í Ó Ö Ő Ú Ü Ű) above any line.

#include <QStringList>

class QWidget;

namespace tb::test {

// The cut texts of the window's shown labels, buttons and grid headings, each as
// "object name: "text" needs W x H, has w x h"; empty when every text is whole.
QStringList levagottSzovegek(QWidget *ablak);

// The tallest Hungarian letters: the capitals with accents.
inline constexpr char16_t MagasBetuk[] = u"ÁÉÍÓÖŐÚÜŰ";

} // namespace tb::test
