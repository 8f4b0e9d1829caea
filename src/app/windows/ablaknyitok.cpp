#include "ablaknyitok.h"

#include "hazipenztarnyomtform.h"
#include "hazipenztarszerkform.h"
#include "mainform.h"
#include "mentes.h"
#include "torzsfoform.h"

#include <QApplication>

namespace tb {

namespace {

// The print offer goes to the window in front: the editor that saved.
std::function<void(qint64, QChar)> NyomtatasAjanlo(AppContext &context)
{
    return [&context](qint64 id, QChar tipus) {
        MentesUtaniNyomtatas(context, id, tipus, QApplication::activeModalWidget());
    };
}

} // namespace

HazipenztarNyitok HazipenztarNyitokKeszitese(AppContext &context)
{
    HazipenztarNyitok nyitok;
    nyitok.nyomtatasAjanlo = NyomtatasAjanlo(context);
    nyitok.kimutatas = [&context](THazipenztarnyilvForm &nyilvantartas, THazipenztarnyilvForm::Kimutatas k,
                                  qint64 kijelolt) {
        using K = THazipenztarnyilvForm::Kimutatas;
        switch (k) {
        case K::BizonylatNyomtatas: {
            THazipenztarnyomtForm nyomtatas(context, &nyilvantartas);
            nyomtatas.SzimplaBizonylatNyomtatas(kijelolt, &nyilvantartas.lista(), true);
            return false;
        }
        case K::KotegesNyomtatas: {
            THazipenztarnyomtForm nyomtatas(context, &nyilvantartas);
            nyomtatas.setLista(&nyilvantartas.lista(), nyilvantartas.megjelenitettSorrend());
            nyomtatas.exec();
            return false;
        }
        default:
            return false;
        }
    };
    return nyitok;
}

void UjBizonylatMegnyitasa(AppContext &context, QChar tipus, QWidget *parent)
{
    THazipenztarszerkForm szerkeszto(context, tipus, 0, 0, parent);
    szerkeszto.setNyomtatasAjanlo(NyomtatasAjanlo(context));
    szerkeszto.exec();
}

void FoablakNyitokBeallitasa(AppContext &context, TMainForm &foablak)
{
    foablak.setAutomataMentes([&](int cegId) { AutomataMentes(context, cegId); });
    foablak.setUjBizonylatNyito([&](QChar tipus) { UjBizonylatMegnyitasa(context, tipus, &foablak); });
    foablak.setNyito(TMainForm::Gomb::Torzs, [&] {
        TTorzsfoForm torzs(context, &foablak);
        torzs.exec();
    });
    foablak.setNyito(TMainForm::Gomb::Hazipenztar,
                     [&] { HazipenztarMegnyitasa(context, &foablak, HazipenztarNyitokKeszitese(context)); });
}

} // namespace tb
