import QtQuick
import Pelinor

// The interface's text: shown as plain text (names, titles and messages come from servers and
// users and are never read as markup), in the theme's font and text colour, 15 px at the design
// width times `olcek`. One line cut with an ellipsis, or with `satirli` wrapped over as many
// lines as it needs.
Text {
    // The scale of the screen the text is on (Tema.olcek).
    property real olcek: 1
    property bool satirli: false
    textFormat: Text.PlainText
    color: Tema.yuzeyUstu
    font.family: Tema.yaziTipi
    font.pixelSize: 15 * olcek
    wrapMode: satirli ? Text.Wrap : Text.NoWrap
    elide: satirli ? Text.ElideNone : Text.ElideRight
    maximumLineCount: satirli ? undefined : 1
}
