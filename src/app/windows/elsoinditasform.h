#pragma once

// The first start of a computer without books: what a company is here, and the three ways in,
// each with a sentence: new books on this computer, books restored from a backup, or books kept
// on a server. The window only tells the choice; the start-up does the rest.

#include "ablakkonvencio.h"

namespace tb {

class TElsoInditasForm final : public TAlapDialog
{
    Q_OBJECT
public:
    enum class Valasztas
    {
        Nincs,        // closed (Esc)
        UjKonyvek,    // "Új könyvek ezen a gépen"
        Visszatoltes, // "Visszatöltés mentésből"
        Kiszolgalo,   // "Kiszolgálón tárolt könyvek"
    };

    explicit TElsoInditasForm(AppContext &context, QWidget *parent = nullptr);

    Valasztas valasztas() const { return m_valasztas; }

private:
    void valaszt(Valasztas v);

    Valasztas m_valasztas = Valasztas::Nincs;
};

} // namespace tb
