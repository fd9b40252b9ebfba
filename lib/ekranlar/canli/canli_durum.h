// The live TV screen's own state: lists and search and the view (the parts `tuslar`, `rehber`,
// `menuler` and `oynatma` keep theirs).
#pragma once

#include "temel/kayitlar.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct CanliDurum {
    // Lists.
    QList<Kategori> _kategoriler;
    QList<Kanal> _kanallar;
    int _katIndex = 0;
    int _kanalIndex = 0;
    bool _kategoride = false;  // the keyboard is in the categories column
    QString _sorgu;            // search text, trimmed ("__tum__" only)

    // Views.
    bool _tam = false;       // full-screen view
    bool _listeGizli = false;
    bool _fareIcinde = false;

    // The view's own state the controller needs: the search field has the focus; the screen is
    // the top one of the stack; dialogs or menus the controller opened over it.
    bool _aramaOdakli = false;
    bool _ustte = true;
    int _acikPencereler = 0;
};
