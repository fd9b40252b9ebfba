// The live TV screen's own state: the view (the parts `tuslar`, `rehber`, `menuler`, `oynatma` and
// `liste` keep theirs).
#pragma once

#include "temel/kayitlar.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct CanliDurum {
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
