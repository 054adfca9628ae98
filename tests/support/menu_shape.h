// A menu written out as text, to compare whole menus in one line:
// "Cadastros{Grupo de Clientes,Clientes,…},…,Saída". The "&" that
// underlines a menu's letter is left out: the words are compared.
#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace corvane::test {

inline QString menuShape(const QList<QAction*>& actions) {
    QStringList parts;
    for (QAction* a : actions) {
        QString part = a->text().remove(QLatin1Char('&'));
        if (a->menu()) part += "{" + menuShape(a->menu()->actions()) + "}";
        parts << part;
    }
    return parts.join(",");
}

}  // namespace corvane::test
