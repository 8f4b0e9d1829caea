#pragma once

// A compact store of the texts of a journal list. Partner names, titles and texts repeat from
// voucher to voucher, so each distinct text is kept once; rows refer to it by a 32-bit number.
// Texts that seldom repeat (document numbers) are kept the other way: each is stored where it is
// met, with its length before it, and is found again only among the texts met last, so the
// lookup table never holds them. The characters live in fixed-size blocks, so growing never
// copies what is already stored. Texts are looked up by their UTF-8 bytes, as the database gives
// them: only a text not seen before is converted to UTF-16.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tb {

class SzovegTar
{
public:
    using Azonosito = std::uint32_t;
    // The empty text (null or empty, the two are not told apart).
    static constexpr Azonosito Ures = 0;

    SzovegTar();
    SzovegTar(SzovegTar &&) noexcept;
    SzovegTar &operator=(SzovegTar &&) noexcept;
    ~SzovegTar();

    // The number of the text of UTF-8 bytes `utf8`, storing it when it is new.
    Azonosito felveszUtf8(std::string_view utf8);
    // The number of a text that seldom repeats: found only among the texts met last, otherwise
    // stored anew. Equal texts may so get different numbers.
    Azonosito felveszRitkaUtf8(std::string_view utf8);
    // The same as felveszUtf8 for a text at hand as UTF-16.
    Azonosito felvesz(QStringView text);
    // The stored text; valid as long as the store lives.
    QStringView nezet(Azonosito id) const;
    QString szoveg(Azonosito id) const { return nezet(id).toString(); }

    // Frees the lookup table of felvesz(); the store can still be read but no longer extended.
    void lezar();

    // Distinct texts in the lookup table, the empty one included (seldom repeated ones are not).
    std::size_t darab() const { return m_bejegyzesek.size(); }
    // Bytes held on the heap.
    std::size_t memoria() const;

private:
    struct Bejegyzes
    {
        std::uint32_t blokk; // the top bit marks a long text's own block
        std::uint32_t hely;  // ordinary block: offset << 16 | length; a long text's block: length
        std::uint32_t hasit; // of the text's UTF-8 bytes
    };
    void novelTabla();
    Bejegyzes tarol(std::string_view utf8);
    // The first steps of storing the bytes: their hash, its slot among the recent texts, and the
    // number when nothing is left to do (empty bytes, a closed store, a text found there).
    struct Elokereses
    {
        std::uint32_t hasit = 0;
        std::uint64_t *friss = nullptr;
        std::optional<Azonosito> kesz;
    };
    Elokereses elokereses(std::string_view utf8);
    // Room for `egysegek` characters at the end of the last ordinary block.
    char16_t *hely(std::size_t egysegek);
    // The recent texts' slot of the hash, and the text's number when it holds these bytes.
    std::uint64_t &frissHely(std::uint32_t hasit);
    Azonosito frissbol(std::uint64_t friss, std::uint32_t hasit, std::string_view utf8) const;
    // Whether the table's text `id` was stored from these bytes.
    bool bajtokEgyeznek(Azonosito id, std::string_view utf8) const;

    std::vector<std::unique_ptr<char16_t[]>> m_blokkok;
    std::size_t m_blokkHasznalt = 0;                        // characters used in the last ordinary block
    std::vector<std::unique_ptr<char16_t[]>> m_nagyBlokkok; // one long text each
    std::size_t m_nagyHossz = 0;
    std::vector<Bejegyzes> m_bejegyzesek;
    // Open addressing; 0 is an empty slot. A slot holds the number in the bits of the index
    // (numbers stay below half the table's size) and the hash's bits above them, so a probe
    // reads a stored text only when those bits match.
    std::vector<std::uint32_t> m_tabla;
    // The texts found last, by hash: the few that repeat on every row (names, titles) are found
    // here without touching the large table. Hash in the high half, number in the low; 0: empty.
    std::vector<std::uint64_t> m_friss;
    // The UTF-8 bytes of the table's texts, one after the other, and where each one ends (the
    // empty text's first): a probe compares bytes, not a conversion. Freed with the table.
    std::vector<char> m_utf8;
    std::vector<std::size_t> m_utf8Vege;
    bool m_lezarva = false;
};

} // namespace tb
