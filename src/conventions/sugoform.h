#pragma once

// The help pages: HTML files installed with the program, shown in a help window opened at the
// topic ("fokepernyo.htm", "altalanos_kezeles.htm#szűrés").

#include "services.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace tb {

class TSugoForm;

class QtHelpService final : public HelpService
{
public:
    // The first of `mappak` that holds the topic's page is used.
    explicit QtHelpService(QStringList mappak);
    ~QtHelpService() override;
    void SugoTema(const QString &topic) override;

    // The page file of a topic ("x.htm#a" -> "x.htm"), empty when no folder holds it.
    QString oldalFajl(const QString &topic) const;

private:
    QStringList m_mappak;
    QPointer<TSugoForm> m_ablak;
};

// The folders where the help pages may be (see ProgramFajlMappak).
QStringList SugoMappak(const QString &programUtvonal);

} // namespace tb
