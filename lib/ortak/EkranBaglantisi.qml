import QtQuick
import Pelinor

// A screen's interface for its controller: screens on the root stack, dialogs, toasts, focus.
// Put one in each screen with `ekran` set to the screen's root item.
EkranKoprusu {}
