// The demo's generated catalogue: live channels and radio stations, films, series with their
// episodes, and a programme guide for every TV channel. The stream server has it for most
// channels that name a guide channel; the panel gives it for the other TV channels.
//
// Everything is derived from a fixed seed and the position of an entry, so two runs serve the
// same catalogue and any entry's details can be made on demand from its id, without keeping
// them. The full lists are serialised once, when the catalogue is built; the answers look like
// a real server's (PHP escapes, ids as numbers, most other numbers as text, ratings as either).
//
// Sizes: "kucuk" has 40 TV channels in 5 categories (one of them adult), 8 radio stations in a
// category of their own, 40 films in 6 categories and 14 series in 4 categories with 1 to 3
// seasons each. "buyuk" has 50,000 live entries (1,000 of them radio) in 300 categories,
// 100,000 films in 62 categories and 20,000 series in 41 categories.
//
// Both sizes end their film and series lists with the same odd entries (`_ekleriKur`): the
// film "İSTANBUL IŞIKLARI", an adult film category and an adult series category that the
// category lists give first, an empty film category, a series whose episodes are titled "" or
// as the series, and one whose details hold no episodes. They are older than every other entry,
// so the newest-entry lists do not change with them.
#pragma once

#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonYazici;

enum class KatalogBoyutu { Kucuk, Buyuk };

// The picture that the first film's name points at in an image tag (under the picture address
// prefix): a request for it means a client rendered that name as markup.
inline constexpr const char *kEtiketResmi = "/resim/etiket/isaret.png";

class Katalog {
public:
    using Govde = std::shared_ptr<const std::string>;
    enum class Liste { CanliKategoriler, CanliKanallar, FilmKategoriler, Filmler, DiziKategoriler, Diziler };

    // `resimAdresi` is where the pictures are served, e.g. "http://127.0.0.1:8080"; the
    // catalogue's picture addresses start with it.
    // `bolge` is the zone of the server's clock: the guide's date-time texts are written in it.
    Katalog(KatalogBoyutu boyut, std::string resimAdresi, QTimeZone bolge = QTimeZone("Europe/Istanbul"));

    // A whole list as the server answers it.
    const Govde &liste(Liste hangisi) const;
    // A stream list narrowed to one category ("category_id"): "[]" for an unknown one.
    std::string kategoridekiler(Liste hangisi, std::string_view kategoriId) const;

    // "get_vod_info" and "get_series_info"; unknown ids get the answers real servers give for
    // them (an empty "info" list; a series whose every field is null).
    std::string filmBilgisi(std::string_view vodId) const;
    std::string diziBilgisi(std::string_view diziId) const;

    // "get_short_epg": the programme on at `simdi` (seconds since 1970) and those after it,
    // `adet` in all. "get_simple_data_table": from a day before to three days after. Titles and
    // descriptions are Base64 of UTF-8. A channel without a guide gets an empty list.
    std::string kisaRehber(std::string_view sid, int adet, int64_t simdi) const;
    std::string rehberTablosu(std::string_view sid, int64_t simdi) const;

    // The provider's own guide, which its panel gives for the TV channels whose stream server
    // guide is empty (those naming no guide channel, and one in twenty of those naming one): the
    // programmes that overlap [bas, son), at most 8 days from `bas`, with plain-text titles.
    // Nothing for a channel the stream server has a guide for, a radio station, an adult channel
    // or an unknown id.
    struct PanelProgrami {
        int64_t bas, son;
        std::string baslik, aciklama;
    };
    std::optional<std::vector<PanelProgrami>> panelRehberi(std::string_view sid, int64_t bas, int64_t son) const;

    // The whole guide as XMLTV ("xmltv.php"), written piece by piece to `yaz`: a <channel> for
    // every TV channel the stream server has a guide for (the small catalogue: all of them; the
    // big one: the first 10,000), with three days of programmes around `simdi`, from a day
    // before (the same as "get_simple_data_table"), then a <channel> without programmes for
    // each channel whose guide source lacks it. Times in the server's zone ("+0300").
    static constexpr int kXmltvEnCokKanal = 10000;
    void xmltv(int64_t simdi, const std::function<void(std::string_view)> &yaz) const;

    int tvSayisi() const { return _tvSayisi; }
    int radyoSayisi() const { return _radyoSayisi; }
    int filmSayisi() const { return _filmSayisi; }
    int diziSayisi() const { return _diziSayisi; }

    // Positions by id, for the stream addresses: nothing for an unknown id.
    std::optional<int> kanalSirasi(std::string_view sid) const;
    std::optional<int> filmSirasi(std::string_view id) const;
    std::optional<int> diziSirasi(std::string_view id) const;
    // An episode id as series position, season and episode number.
    struct BolumYeri {
        int dizi, sezon, bolum;
    };
    std::optional<BolumYeri> bolumYeri(std::string_view id) const;

    // What a live entry plays: radio stations sound only, the second channel of every TV
    // category an interlaced picture, every other channel a progressive one.
    enum class CanliMedya { Ilerlemeli, Gecmeli, Radyo };
    CanliMedya canliMedya(int sira) const;
    // How far back an archived TV channel's archive reaches, in seconds ("tv_archive_duration"
    // days); nothing for a channel without archive. One TV channel in ten is archived, for 3 or
    // 7 days; the guide marks its programmes that have ended within that time ("has_archive").
    std::optional<int64_t> arsivSuresi(int sira) const;
    // The extension a film or a series' episodes are served with: their "container_extension",
    // "mp4" when that is empty (as clients make the address).
    std::string filmUzantisi(int sira) const;
    std::string bolumUzantisi(int dizi) const;

    // Public for the generator's helpers in katalog.cpp.
    struct Kategori {
        long long id;
        std::string ad;
        std::string onek;   // channel name prefix
        std::string tema;   // what the guide shows on its channels; genre of films and series
        std::string kisa;   // ASCII stem of guide channel ids ("spor" for "spor12.tr"); empty: no guide
        std::string ulke;   // their ending ("tr")
        int bas = 0, son = 0;  // the entries [bas, son) belong to it
        bool radyo = false;
        bool once = false;  // listed before the others in the category list
    };

    // The odd entries at the end of the lists (see above).
    static constexpr int kYetiskinFilm = 3, kFilmEki = 1 + kYetiskinFilm;
    static constexpr int kYetiskinDizi = 2, kDiziEki = 2 + kYetiskinDizi;

private:
    const Kategori *_kategori(const std::vector<Kategori> &liste, int sira) const;
    void _kanalYaz(JsonYazici &j, int sira) const;
    void _filmYaz(JsonYazici &j, int sira) const;
    std::string _filmAdi(int sira) const;
    std::string _diziAdi(int sira) const;
    int _sezonSayisi(int dizi) const;
    void _ekleriKur();
    void _diziYaz(JsonYazici &j, int sira, bool liste = true) const;
    std::string _rehber(std::string_view sid, int64_t simdi, bool kisa, int adet) const;

    KatalogBoyutu _boyut;
    std::string _resim;  // picture address prefix
    QTimeZone _bolge;
    int _tvSayisi = 0, _radyoSayisi = 0, _filmSayisi = 0, _diziSayisi = 0;
    // Where the odd entries begin, and the positions of the named ones.
    int _filmEkBasi = 0, _diziEkBasi = 0, _istanbul = -1, _adsizDizi = -1, _bolumsuzDizi = -1;
    std::vector<Kategori> _canli, _film, _dizi;
    Govde _govdeler[6];
};
