#pragma once

// The backup information file: sections in square brackets and one "key=value" line per entry,
// UTF-8, keys in the order they were set and exactly as written (no escaping, no sorting, no
// list values). Sections and keys are looked up without regard to letter case.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace tb {

class IniFajl
{
public:
    using Sor = std::pair<QString, QString>;

    // Sets the key's value: in its place when the key is there, otherwise at the end of its
    // section (a new section at the end of the file).
    void beallit(const QString &szakasz, const QString &kulcs, const QString &ertek);
    // The value with surrounding spaces removed; `alap` when the key is not there.
    QString ertek(const QString &szakasz, const QString &kulcs, const QString &alap = {}) const;
    // Every key=value line of the section in file order; empty when there is none.
    QList<Sor> sorok(const QString &szakasz) const;

    QByteArray szoveg() const;
    static IniFajl elemzes(const QByteArray &szoveg);

    // Nothing when the file cannot be read.
    static std::optional<IniFajl> olvasas(const QString &fajl);
    // Writes the whole file at once: a new file is complete or absent, an old one is replaced only
    // by a complete new one. False with the system's reason in `hiba`.
    bool iras(const QString &fajl, QString *hiba = nullptr) const;

private:
    struct Szakasz
    {
        QString nev;
        QList<Sor> sorok;
    };
    Szakasz *szakasz(const QString &nev);
    const Szakasz *szakasz(const QString &nev) const;

    QList<Szakasz> m_szakaszok;
};

} // namespace tb
