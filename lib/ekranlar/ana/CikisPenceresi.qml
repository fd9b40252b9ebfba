import QtQuick
import Pelinor

// "Uygulamadan çıkılsın mı?": "Evet" (focused) answers "evet"; "Hayır", Esc or a click outside
// close it without an answer.
OnayPenceresi {
    objectName: "cikisPenceresi"
    soru: Dil.dil("Uygulamadan çıkılsın mı?") + Dil.bos
}
