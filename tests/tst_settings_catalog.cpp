// The catalogue of stored settings: every stored value is named once, the names and defaults that
// other parts of the program rely on are spelled exactly, and the keys built at run time come out
// right.
#include "beallitasok.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace tb::beallitas;

namespace {

QString tarNeve(Tar tar)
{
    // Gives the English store name used in failure messages and in identity keys. An enum value
    // outside the three cases gives "?".
    switch (tar) {
    case Tar::Ceg:
        return u"company"_s;
    case Tar::Felhasznalo:
        return u"user"_s;
    case Tar::Gep:
        return u"machine"_s;
    }
    return u"?"_s;
}

QString leiras(const KulcsPeldany &k)
{
    // Builds a one-line description for failure messages, such as user [Beállítások] "Navigálás" =
    // "Enter".
    return tarNeve(k.tar) + u" [" + k.alkulcs + u"] \"" + k.nev + u"\" = \"" + k.alapertek + u'"';
}

// Identity of a stored value. The Windows registry and the company table's key column ignore
// letter case, so two names differing only in case would be the same stored value.
QString tarolasiHely(Tar tar, QStringView alkulcs, QStringView nev)
{
    // The store name is kept as is, so the same name in two stores stays distinct. The subkey and
    // name are case-folded, so "MainForm" and "MAINFORM" map to the same identity.
    return tarNeve(tar) + u'|' + alkulcs.toString().toCaseFolded() + u'|' + nev.toString().toCaseFolded();
}

const Kulcs *keres(Tar tar, const QString &alkulcs, const QString &nev)
{
    // The search is exact and case-sensitive on store, subkey and name. It returns the first
    // catalogue entry that matches, or nullptr.
    for (const Kulcs &k : osszes()) {
        if (k.tar == tar && k.alkulcs == alkulcs && k.nev == nev)
            return &k;
    }
    return nullptr;
}

} // namespace

class TstSettingsCatalog : public QObject
{
    Q_OBJECT

private slots:
    void everyStoredValueIsCataloguedOnce();
    void namesAreUsableAsStoredNames();
    void defaults_data();
    void defaults();
    void colourDefaultsMatchTheirRgb_data();
    void colourDefaultsMatchTheirRgb();
    void sqlPassDefault_data();
    void sqlPassDefault();
    void runTimeKeys_data();
    void runTimeKeys();
    void runTimeKeysDoNotShadowFixedOnes();
    void importKeysPerKind();
};

void TstSettingsCatalog::everyStoredValueIsCataloguedOnce()
{
    // Maps each storage identity to the first entry seen with it.
    QHash<QString, KulcsPeldany> latott;
    for (const Kulcs &k : osszes()) {
        const QString hely = tarolasiHely(k.tar, k.alkulcs, k.nev);
        // The lookup comes before the insert, so the failure names both the new entry and the one
        // already stored.
        const auto korabbi = latott.constFind(hely);
        if (korabbi != latott.constEnd())
            QFAIL(qPrintable(u"stored twice: "_s + leiras(k) + u" and " + leiras(korabbi.value())));
        latott.insert(hely, k);
    }
}

void TstSettingsCatalog::namesAreUsableAsStoredNames()
{
    for (const Kulcs &k : osszes()) {
        const QString nev = k.nev.toString();
        // Every catalogued name must be non-empty.
        QVERIFY2(!nev.isEmpty(), qPrintable(leiras(k)));
        // A stray space would make a different value than the one other windows read.
        QVERIFY2(nev == nev.trimmed(), qPrintable(u"surrounding space: "_s + leiras(k)));
        // QSettings takes "/" and "\" in a key as group separators.
        QVERIFY2(!nev.contains(u'/') && !nev.contains(u'\\'),
                 qPrintable(u"separator in name: "_s + leiras(k)));
        // The subkey becomes a group path as well, so it must not contain either separator.
        QVERIFY2(!k.alkulcs.contains(u'/') && !k.alkulcs.contains(u'\\'),
                 qPrintable(u"separator in subkey: "_s + leiras(k)));
        // Company settings go into one table, so they must have no subkey and must fit its column
        // sizes.
        if (k.tar == Tar::Ceg) {
            // BEALLITASOK: no subkeys, key up to 50 characters, value up to 255.
            QVERIFY2(k.alkulcs.isEmpty(), qPrintable(leiras(k)));
            QVERIFY2(k.nev.size() <= 50, qPrintable(u"key too long for BEALLITASOK: "_s + leiras(k)));
            QVERIFY2(k.alapertek.size() <= 255,
                     qPrintable(u"default too long for BEALLITASOK: "_s + leiras(k)));
        }
    }
}

void TstSettingsCatalog::defaults_data()
{
    QTest::addColumn<Tar>("tar");
    QTest::addColumn<QString>("alkulcs");
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("alapertek");

    // These are the two subkeys most user settings are stored under.
    const QString beall = u"Beállítások"_s;
    const QString nyomt = u"Nyomtatás"_s;
    struct Sor
    {
        Tar tar;
        QString alkulcs, nev, alapertek;
    };
    // Each row is a store, subkey, name and exact default, all spelled as other parts of the
    // program read them.
    const Sor sorok[] = {
        // Company settings that numbering, balances and closing depend on.
        {Tar::Ceg, {}, u"Lezart idoszak"_s, u"0"_s},
        {Tar::Ceg, {}, u"Max napi záró"_s, u"0"_s},
        {Tar::Ceg, {}, u"Bevétel és kiadás külön sorszámon"_s, u"1"_s},
        {Tar::Ceg, {}, u"Szigorú üzemmód"_s, u"0"_s},
        {Tar::Ceg, {}, u"Házipénztár nyitó egyenleg"_s, u"0"_s},
        {Tar::Ceg, {}, u"Induló sorszám bevétel"_s, u"1"_s},
        {Tar::Ceg, {}, u"Automata törzsfelvitel"_s, u"NEV;JOGCIM;SZOVEG;"_s},
        {Tar::Ceg, {}, u"Elso indulas figyelmeztetes"_s, u"1"_s},
        {Tar::Ceg, {}, u"MOUSEWHEELROUTINGCHECK"_s, u"1"_s},
        {Tar::Ceg, {}, u"Keszito nyomtatása a bizonylaton"_s, u"0"_s},
        {Tar::Ceg, {}, u"Házipénztár bevételi példány"_s, u"3"_s},
        {Tar::Ceg, {}, u"Házipénztár kiadási példány"_s, u"2"_s},
        {Tar::Ceg, {}, u"CEG_ORSZAG"_s, u"Magyarország"_s},
        {Tar::Ceg, {}, u"Build"_s, u"-1"_s},
        // Installation and engine.
        {Tar::Gep, {}, u"SQLUSER"_s, u"sa"_s},
        {Tar::Gep, {}, u"OLDSQLPASS"_s, {}},
        {Tar::Gep, {}, u"Adatforrás"_s, {}},
        {Tar::Gep, {}, u"Adatbázis motor"_s, u"SQLite"_s},
        {Tar::Gep, {}, u"Adatbázis mappa"_s, {}},
        {Tar::Gep, {}, u"Port"_s, u"5432"_s},
        {Tar::Gep, {}, u"Frissítés alap URL"_s, {}},
        // Per user.
        {Tar::Felhasznalo, beall, u"Legutolsó felhasználó"_s, u"Rendszergazda"_s},
        {Tar::Felhasznalo, beall, u"Legutolsó cég"_s, u"0"_s},
        {Tar::Felhasznalo, beall, u"Navigálás"_s, u"Enter"_s},
        {Tar::Felhasznalo, beall, u"Táblázat betűméret"_s, u"8"_s},
        {Tar::Felhasznalo, beall, u"Ékezet vizsgálat induláskor"_s, u"1"_s},
        {Tar::Felhasznalo, beall, u"Dátum felajánlás"_s, u"Aktuális"_s},
        {Tar::Felhasznalo, beall, u"Törzs keresés módja"_s, u"AUTO+POPUP"_s},
        {Tar::Felhasznalo, beall, u"Szűrés dátum intervallum"_s, u"EV"_s},
        {Tar::Felhasznalo, beall, u"Folyamatos rögzítés"_s, u"0"_s},
        {Tar::Felhasznalo, beall, u"Automatamentés programból"_s, u"1"_s},
        {Tar::Felhasznalo, beall, u"Automatamentés max fájlok"_s, u"5"_s},
        {Tar::Felhasznalo, beall, u"Mentés figyelmeztetés nap"_s, u"7"_s},
        {Tar::Felhasznalo, beall, u"LastTryConnectToKorvelline"_s, u"0"_s},
        {Tar::Felhasznalo, beall, u"Nyomtató"_s, u"Default"_s},
        {Tar::Felhasznalo, beall, u"Duplex"_s, u"0"_s},
        {Tar::Felhasznalo, beall, u"Margó felső"_s, u"8"_s},
        {Tar::Felhasznalo, beall, u"Margó bal (ALLO)"_s, u"7"_s},
        {Tar::Felhasznalo, beall, u"Margó jobb (FEKVO)"_s, u"8"_s},
        {Tar::Felhasznalo, beall, u"PDF AutoEmbedFonts"_s, u"1"_s},
        {Tar::Felhasznalo, beall, u"PreviewForm Zoomsetting (FEKVO)"_s, u"zs100Percent"_s},
        {Tar::Felhasznalo, beall, u"PreviewForm ZoomPercentage (ALLO)"_s, u"100"_s},
        {Tar::Felhasznalo, nyomt, u"Lista font name"_s, u"Palatino Linotype"_s},
        {Tar::Felhasznalo, nyomt, u"Bizonylatnyomtatás_tipus"_s, u"E"_s},
        {Tar::Felhasznalo, nyomt, u"Pénztárjelentés címletezés nélkül"_s, u"0"_s},
        {Tar::Felhasznalo, nyomt, u"Haviátlag_satírozás"_s, u"1"_s},
        {Tar::Felhasznalo, nyomt, u"Grafikon margó felso"_s, u"15"_s},
        {Tar::Felhasznalo, u"Running"_s, u"SQLAgent"_s, u"1"_s},
        {Tar::Felhasznalo, u"Rendszeruzenet"_s, u"Rendszeruzenetek engedelyezese"_s, u"1"_s},
        {Tar::Felhasznalo, u"AblakMeret"_s, u"MainForm"_s, u"800x720"_s},
        {Tar::Felhasznalo, u"Grafikon"_s, u"Lista NORMAL"_s, u"Időszaki forgalom"_s},
        {Tar::Felhasznalo, u"Grafikon"_s, u"Hason targyevek NORMAL"_s, u"Targyev"_s},
        {Tar::Felhasznalo, u"GridParameter"_s, u"Hazipenztar V2 SIMPLE"_s, {}},
    };
    for (const Sor &s : sorok) {
        // Row names join store, subkey and name, for example "company [] Lezart idoszak", so a
        // failing row shows which setting broke.
        QTest::addRow("%s [%s] %s", qPrintable(tarNeve(s.tar)), qPrintable(s.alkulcs), qPrintable(s.nev))
            << s.tar << s.alkulcs << s.nev << s.alapertek;
    }
}

void TstSettingsCatalog::defaults()
{
    QFETCH(Tar, tar);
    QFETCH(QString, alkulcs);
    QFETCH(QString, nev);
    QFETCH(QString, alapertek);

    // The lookup is case-sensitive, so a catalogue name that differs only in letter case fails
    // here rather than passing.
    const Kulcs *k = keres(tar, alkulcs, nev);
    QVERIFY2(k, "not in the catalogue under this store, subkey and name");
    QCOMPARE(k->alapertek.toString(), alapertek);
}

void TstSettingsCatalog::colourDefaultsMatchTheirRgb_data()
{
    QTest::addColumn<QString>("alkulcs");
    QTest::addColumn<QString>("nev");
    QTest::addColumn<int>("piros");
    QTest::addColumn<int>("zold");
    QTest::addColumn<int>("kek");

    const QString szinek = u"Színek"_s;
    const QString grafikon = u"Grafikon"_s;
    QTest::newRow("current row") << szinek << u"Aktuális sor"_s << 255 << 255 << 255;
    QTest::newRow("warning") << szinek << u"Házipénztár figyelmeztetés"_s << 255 << 128 << 128;
    QTest::newRow("closed period") << szinek << u"Házipénztár zárás"_s << 192 << 192 << 192;
    QTest::newRow("voided") << szinek << u"Házipénztár rontott"_s << 255 << 128 << 128;
    QTest::newRow("list shading") << szinek << u"Lista nyomtatás brush"_s << 220 << 220 << 220;
    // Both voucher colours default to black, which is what makes the default voucher print all
    // black.
    QTest::newRow("income voucher") << szinek << u"Bevétel bizonylat brush"_s << 0 << 0 << 0;
    QTest::newRow("expense voucher") << szinek << u"Kiadás bizonylat brush"_s << 0 << 0 << 0;
    // Chart series: palette entries 1, 2, 6 and 12.
    QTest::newRow("chart year-3") << grafikon << u"Targyev-3 Color"_s << 255 << 255 << 179;
    QTest::newRow("chart year-2") << grafikon << u"Targyev-2 Color"_s << 217 << 253 << 172;
    QTest::newRow("chart year-1") << grafikon << u"Targyev-1 Color"_s << 103 << 173 << 237;
    QTest::newRow("chart year") << grafikon << u"Targyev Color"_s << 247 << 103 << 87;
}

void TstSettingsCatalog::colourDefaultsMatchTheirRgb()
{
    QFETCH(QString, alkulcs);
    QFETCH(QString, nev);
    QFETCH(int, piros);
    QFETCH(int, zold);
    QFETCH(int, kek);

    const Kulcs *k = keres(Tar::Felhasznalo, alkulcs, nev);
    QVERIFY(k);
    // The default is one integer with red in the low byte, then green, then blue. Example: 255,
    // 128, 128 gives 255 + 32768 + 8388608 = 8421631.
    QCOMPARE(k->alapertek.toString(), QString::number(piros + 256 * zold + 65536 * kek));
}

void TstSettingsCatalog::sqlPassDefault_data()
{
    QTest::addColumn<QString>("oldSqlPass");
    QTest::addColumn<QString>("vart");

    // Only the value "1" picks the older default; an empty value, "0" and any other text give the
    // current one.
    QTest::newRow("not yet determined") << QString() << u"Qxmeplodrivk7"_s;
    QTest::newRow("current password works") << u"0"_s << u"Qxmeplodrivk7"_s;
    QTest::newRow("older password in use") << u"1"_s << u"wepkolimbrux"_s;
    QTest::newRow("anything else") << u"yes"_s << u"Qxmeplodrivk7"_s;
}

void TstSettingsCatalog::sqlPassDefault()
{
    QFETCH(QString, oldSqlPass);
    QFETCH(QString, vart);

    // The second argument replaces the default only when "1" is set; in every other case it is
    // ignored.
    QCOMPARE(SQLPassAlapertek(oldSqlPass), vart);
    // The older password comes from "SQLPASS régi" when that is set.
    if (oldSqlPass == u"1")
        QCOMPARE(SQLPassAlapertek(oldSqlPass, u"masik"), u"masik"_s);
    else
        QCOMPARE(SQLPassAlapertek(oldSqlPass, u"masik"), vart);
}

void TstSettingsCatalog::runTimeKeys_data()
{
    QTest::addColumn<KulcsPeldany>("kulcs");
    QTest::addColumn<Tar>("tar");
    QTest::addColumn<QString>("alkulcs");
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("alapertek");

    const QString beall = u"Beállítások"_s;
    const auto fh = Tar::Felhasznalo;
    // The company id is appended after "CÉGID", and the date has no default.
    QTest::newRow("last recorded date") << KulcsPeldany(UtoljaraRogzitettDatum(12)) << fh << beall
                                        << u"Utoljára rögzített dátum CÉGID12"_s << QString();
    QTest::newRow("main window size")
        << AblakMeret(u"MainForm"_s) << fh << u"AblakMeret"_s << u"MainForm"_s << u"800x720"_s;
    // The window name keeps its case in the key, yet the default is still found, so matching on
    // the name ignores case.
    QTest::newRow("main window size, other case")
        << AblakMeret(u"MAINFORM"_s) << fh << u"AblakMeret"_s << u"MAINFORM"_s << u"800x720"_s;
    // Windows other than the main one get no default size.
    QTest::newRow("other window size")
        << AblakMeret(u"CegekForm"_s) << fh << u"AblakMeret"_s << u"CegekForm"_s << QString();
    QTest::newRow("grid layout") << GridParameter(u"Hazipenztar V2 FULL"_s) << fh << u"GridParameter"_s
                                 << u"Hazipenztar V2 FULL"_s << QString();
    QTest::newRow("master data grid")
        << GridTorzsadatok(u"UgyfelQ"_s) << fh << u"GridParameter"_s << u"Torzsadatok_UgyfelQ"_s << QString();
    QTest::newRow("message read, number")
        << KulcsPeldany(OlvasottUzenet(17)) << fh << u"Rendszeruzenet"_s << u"Olvasott uzenet_17"_s << u"0"_s;
    // A message number given as text yields the same key and default as the integer form.
    QTest::newRow("message read, text") << KulcsPeldany(OlvasottUzenet(u"17")) << fh << u"Rendszeruzenet"_s
                                        << u"Olvasott uzenet_17"_s << u"0"_s;
    // The folder passed in becomes the default unchanged.
    QTest::newRow("backup folder") << MentesPath(u"/opt/tallerbox"_s) << fh << beall << u"Mentés path"_s
                                   << u"/opt/tallerbox"_s;
    QTest::newRow("automatic backup folder")
        << AutomataMentesUtvonal(u"/home/kati/.local/share/KORVELLINE/Tallerbox"_s) << fh << beall
        << u"Automatamentés útvonal"_s
        << u"/home/kati/.local/share/KORVELLINE/Tallerbox/Automatikus mentés"_s;
    // A trailing slash on the folder is not doubled when the subfolder name is appended.
    QTest::newRow("automatic backup folder, trailing slash")
        << AutomataMentesUtvonal(u"/srv/tallerbox/"_s) << fh << beall << u"Automatamentés útvonal"_s
        << u"/srv/tallerbox/Automatikus mentés"_s;
    // Not "/Automatikus mentés" at the root of the file system.
    QTest::newRow("automatic backup folder, no data folder")
        << AutomataMentesUtvonal(QString()) << fh << beall << u"Automatamentés útvonal"_s << QString();
    // A fixed catalogue constant converts to an instance with the same store, subkey, name and
    // default.
    QTest::newRow("constant as instance")
        << KulcsPeldany(SQLUser) << Tar::Gep << QString() << u"SQLUSER"_s << u"sa"_s;
}

void TstSettingsCatalog::runTimeKeys()
{
    QFETCH(KulcsPeldany, kulcs);
    QFETCH(Tar, tar);
    QFETCH(QString, alkulcs);
    QFETCH(QString, nev);
    QFETCH(QString, alapertek);

    // All four fields must match, so a right name stored under the wrong store or subkey also
    // fails.
    QCOMPARE(kulcs.tar, tar);
    QCOMPARE(kulcs.alkulcs, alkulcs);
    QCOMPARE(kulcs.nev, nev);
    QCOMPARE(kulcs.alapertek, alapertek);
}

void TstSettingsCatalog::runTimeKeysDoNotShadowFixedOnes()
{
    // A run-time key that is also a fixed key must carry the same default, or the two readers
    // of the one stored value would disagree about it.
    const KulcsPeldany peldak[] = {
        UtoljaraRogzitettDatum(1),
        MentesPath(u"/opt/tallerbox"_s),
        AutomataMentesUtvonal(u"/x"_s),
        OlvasottUzenet(1),
        AblakMeret(u"MainForm"_s),
        AblakMeret(u"PreviewForm"_s),
        GridParameter(u"Cégek karbantartása V2"_s),
    };
    // Collects the case-folded identity of every fixed key.
    QSet<QString> fixHelyek;
    for (const Kulcs &k : osszes())
        fixHelyek.insert(tarolasiHely(k.tar, k.alkulcs, k.nev));
    for (const KulcsPeldany &p : peldak) {
        // Run-time keys with no fixed twin have no default to agree with, so they are skipped.
        if (!fixHelyek.contains(tarolasiHely(p.tar, p.alkulcs, p.nev)))
            continue;
        // The identity matched ignoring case, so if the exact-case lookup finds nothing, the two
        // names differ only in letter case.
        const Kulcs *k = keres(p.tar, p.alkulcs, p.nev);
        QVERIFY2(k, qPrintable(u"differs from a fixed key only in letter case: "_s + leiras(p)));
        // The whole instance is compared, so a twin with the same name but a different default
        // fails.
        QVERIFY2(k->peldany() == p, qPrintable(leiras(k->peldany()) + u" vs " + leiras(p)));
    }
    // The folder-dependent keys have no fixed twin with another default.
    QVERIFY(!keres(Tar::Felhasznalo, u"Beállítások"_s, u"Mentés path"_s));
    QVERIFY(!keres(Tar::Felhasznalo, u"Beállítások"_s, u"Automatamentés útvonal"_s));
}

void TstSettingsCatalog::importKeysPerKind()
{
    // Kind codes are matched exactly in uppercase; accented spellings and an empty string give no
    // value.
    QCOMPARE(importFajta(u"KIMENO"), ImportFajta::Kimeno);
    QCOMPARE(importFajta(u"BEJOVO"), ImportFajta::Bejovo);
    QVERIFY(!importFajta(u"BEJÖVŐ").has_value());
    QVERIFY(!importFajta(u"").has_value());

    for (const ImportFajta f : {ImportFajta::Kimeno, ImportFajta::Bejovo}) {
        // Each kind's keys live under their own subkey, "Adatimport-" followed by the kind code.
        const QString alkulcs = u"Adatimport-"_s + importFajtaKod(f);
        const Kulcs kulcsok[] = {
            AdatimportFajl(f),
            AdatimportInduloSor(f),
            AdatimportZaroSor(f),
            AdatimportOszlopDatum(f),
            AdatimportOszlopPartner(f),
            AdatimportOszlopBizonylatszam(f),
            AdatimportOszlopBrutto(f),
            AdatimportOszlopJogcim(f),
            AdatimportOszlopSzoveg(f),
            AdatimportOszlopMelleklet(f),
            AdatimportAutomatikusKihagyas(f),
        };
        // Every import key must be in the user store, under its kind's subkey, and also listed in
        // the catalogue.
        for (const Kulcs &k : kulcsok) {
            QCOMPARE(k.tar, Tar::Felhasznalo);
            QCOMPARE(k.alkulcs.toString(), alkulcs);
            QVERIFY2(keres(k.tar, alkulcs, k.nev.toString()), qPrintable(leiras(k)));
        }
        QCOMPARE(AdatimportInduloSor(f).alapertek.toString(), u"2"_s);
        QCOMPARE(AdatimportZaroSor(f).alapertek.toString(), u"2"_s);
        QCOMPARE(AdatimportAutomatikusKihagyas(f).alapertek.toString(), u"1"_s);
        // The file key has the same name in both kinds; only the subkey tells them apart.
        QCOMPARE(AdatimportFajl(f).nev.toString(), u"XLSutvonal-file"_s);
    }
}

// No GUI is needed, because these tests only read the catalogue and build keys.
QTEST_GUILESS_MAIN(TstSettingsCatalog)
#include "tst_settings_catalog.moc"
