/*
 * Applies the theme's constants to the whole application as font, palette and controls style, and
 * works out the scales and translucent colours that screens ask for.
 */
#include "tema.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickStyle>

#include <algorithm>

void Tema::uygula(QGuiApplication &uygulama) {
    for (const char *dosya : {":/pelinor/fonts/Zefira-Regular.ttf", ":/pelinor/fonts/Zefira-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(dosya)) < 0)
            qWarning("tema: font %s could not be registered", dosya);
    QFont yazi(yaziTipi);
    yazi.setPixelSize(14);
    uygulama.setFont(yazi);

    QPalette p;
    p.setColor(QPalette::Window, yuzey);
    p.setColor(QPalette::WindowText, yuzeyUstu);
    p.setColor(QPalette::Base, yuzey);
    p.setColor(QPalette::AlternateBase, menu);
    p.setColor(QPalette::Text, yuzeyUstu);
    p.setColor(QPalette::Button, menu);
    p.setColor(QPalette::ButtonText, yuzeyUstu);
    p.setColor(QPalette::Highlight, birincil);
    p.setColor(QPalette::HighlightedText, birincilUstu);
    p.setColor(QPalette::ToolTipBase, menu);
    p.setColor(QPalette::ToolTipText, yuzeyUstu);
    p.setColor(QPalette::PlaceholderText, soluk);
    p.setColor(QPalette::BrightText, hata);
    uygulama.setPalette(p);
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

qreal Tema::olcekHesapla(qreal genislik, qreal enAz, qreal enCok) {
    // enAz is applied last, so it wins if the bounds cross. With bounds 0.8 and 1.4, a width of
    // 1920 gives 1.5 and is cut to 1.4.
    return std::max(enAz, std::min(enCok, genislik / tasarimGenisligi));
}

QColor Tema::saydam(const QColor &renk, qreal alfa) const {
    QColor sonuc = renk;
    sonuc.setAlphaF(float(alfa));
    return sonuc;
}
