// The live TV screen's catch-up part: a programme of the playing channel played from the stream
// server's archive (a past one from its start, the one on air started over), its position over
// the programme's length, seeking, the next programme at its end, the way back to live, and the
// choice between the two address forms a server may take. It is told of the player's position
// and errors by the screen's playback, and asks it to open the stream again.
#pragma once

#include "temel/kayitlar.h"
#include "xtream/arsiv.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class CanliEkran;

class CanliArsiv : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // A programme plays from the archive (the badge, its title and the seek row are shown).
    Q_PROPERTY(bool etkin READ etkin NOTIFY degisti)
    Q_PROPERTY(QString baslik READ baslik NOTIFY degisti)
    // Its start and end, "HH:MM – HH:MM".
    Q_PROPERTY(QString saatler READ saatler NOTIFY degisti)
    // Where playback is in the programme and the programme's length, in seconds.
    Q_PROPERTY(double konumSn READ konumSn NOTIFY konumDegisti)
    Q_PROPERTY(double sureSn READ sureSn NOTIFY degisti)
    // "M:SS / M:SS" (hours in front when the programme is an hour or longer).
    Q_PROPERTY(QString konumMetni READ konumMetni NOTIFY konumDegisti)
public:
    static constexpr int kAdimSn = 30;  // Left / Right seek this far

    explicit CanliArsiv(CanliEkran &ekran);

    bool etkin() const { return _program.has_value(); }
    QString baslik() const { return _program ? _program->baslik : QString(); }
    QString saatler() const;
    double konumSn() const;
    double sureSn() const { return _program ? double(_program->bas.secsTo(_program->son)) : 0; }
    QString konumMetni() const;
    const std::optional<Program> &program() const { return _program; }

    // Plays `program` of the playing channel from its start, or from the instant `bas`; the
    // guide `liste` gives the programme after it. False when the account has no archive.
    bool oynat(const Program &program, const QList<Program> &liste, std::optional<QDateTime> bas = std::nullopt);
    // The programme on air of the playing channel from its start; a toast when the channel has
    // no archive.
    Q_INVOKABLE void basaSar();
    // Back to the live stream of the playing channel.
    Q_INVOKABLE void canliyaDon();
    // Seeks `saniye` on within the programme (back when negative).
    Q_INVOKABLE void atla(int saniye);
    // A channel starts playing live: the archive programme is forgotten (nothing is opened).
    void birak();

    // The address of the archive stream to open, or nothing when playing live. `konumdan`: from
    // where playback is (reconnecting), else from where the last open started.
    std::optional<QString> adres(bool konumdan);
    // The player's position moved (ms within the open stream).
    void konumGeldi(qint64 ms);
    // The player reported an error: true when it was taken as the archive address form failing
    // (the other form is being opened, or the channel went back to live).
    bool hataGeldi();

    // The stream reached its end: true when that was the programme's end (the next one plays).
    bool bittiGeldi();

    // The instant a stream opened at `an` begins at: the address carries whole minutes.
    static QDateTime _dakikaya(const QDateTime &an);

Q_SIGNALS:
    void degisti();
    void konumDegisti();

private:
    QCoro::Task<> _atla(double hedefSn);
    void _sonraki();
    void _ac();

    CanliEkran &_e;
    std::optional<Arsiv> _arsiv;
    std::optional<Program> _program;
    QList<Program> _liste;
    QDateTime _akisBasi;     // the instant the open stream begins at
    qint64 _konumMs = 0;     // the player's position in it
    ArsivBicimi _bicim = ArsivBicimi::Yol;
    bool _bicimDenendi = false;  // the form of this attempt has been seen to play
};
