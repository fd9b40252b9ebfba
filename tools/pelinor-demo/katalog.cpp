/*
 * Invents a repeatable catalogue of live channels, films and series with a programme guide, and
 * writes it in the JSON and XMLTV forms of a stream server. An entry is just a position: its id,
 * name and other fields are drawn again from a hash whenever needed, so lists, details and id
 * look-ups agree without a table of entries. The constructor lays the categories out as ranges of
 * positions, adds the odd entries and renders the six full lists once. The remaining answers are
 * computed on request by const methods. Guide programmes come from channel and six-hour block in
 * the same way.
 */
#include "katalog.h"

#include "json_yazici.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <future>

namespace {

// ---- Deterministic choices: every field of every entry is a hash of (kind, position, field).

constexpr uint64_t kTohum = 0x50454C494E4F52ULL;

// The values go into the hash, so reordering or inserting one changes the data of the kinds after
// it.
enum Tur : uint64_t { tKanal = 1, tFilm, tDizi, tBolum, tProgram, tKategori };
// Also hash input. Some callers derive further field numbers, such as aOyuncu * 16 + k or aTur2 +
// 1, so a new derived number must not meet one already drawn for the same kind and position.
enum Alan : uint64_t {
    aKimlik = 1, aAd, aAd2, aTip, aResim, aEpg, aEklenme, aArsiv, aArsivBicim, aOzel, aPuan, aPuanDeger,
    aUzanti, aYil, aGun, aSure, aYonetmen, aOyuncu, aOzet, aUlke, aArka, aTur2, aSezon, aBolumSayisi, aNoBicim,
    aProgramSure, aProgramAd, aProgramEk, aAgirlik, aBitHizi
};

// The SplitMix64 step: inputs that differ in one bit come out unrelated, so neighbouring positions
// do not get similar entries.
uint64_t karistir(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The kind sits in the top byte, above the position: channel 5 becomes 0x0100000000000005 and film
// 5 0x0200000000000005. Position and field are mixed separately before they meet, so equal numbers
// in the two places do not cancel out.
uint64_t zar(Tur tur, uint64_t sira, uint64_t alan) {
    return karistir(kTohum ^ karistir((static_cast<uint64_t>(tur) << 56) ^ sira) ^ karistir(alan * 0x100000001B3ULL));
}

// A number from 0 to n - 1; n must be above zero. The same arguments give the same number, and
// callers rely on it: they repeat a draw instead of passing its result around.
int secim(Tur tur, uint64_t sira, uint64_t alan, int n) {
    return static_cast<int>(zar(tur, sira, alan) % static_cast<uint64_t>(n));
}

// Picks by remainder. A caller that takes two words from one hash shifts it for the second, so the
// two choices do not move together.
template <size_t N>
const char *sec(const std::array<const char *, N> &havuz, uint64_t h) {
    return havuz[h % N];
}

// to_chars writes no terminator, so the text is cut at the pointer it returns. The longest value,
// the smallest long long, takes 20 characters.
std::string sayiMetni(long long d) {
    char t[24];
    return std::string(t, std::to_chars(t, t + sizeof t, d).ptr);
}

// ---- Ids. Live channels and films share the stream id space, as on real servers; series have
// their own. Ids are not positions: each one leaves a gap or not, as decided by the hash.

constexpr long long kKanalTabani = 1000, kFilmTabani = 200000, kDiziTabani = 10, kBolumTabani = 1000000;

// Channel 5 gets 1010 or 1011. The ids rise with the position, and 50000 channels end at 100999 at
// the latest, below the first film id, as the shared id space requires.
long long kanalId(int i) {
    return kKanalTabani + 2LL * i + secim(tKanal, static_cast<uint64_t>(i), aKimlik, 2);
}
long long filmId(int i) {
    return kFilmTabani + 2LL * i + secim(tFilm, static_cast<uint64_t>(i), aKimlik, 2);
}
// A step of three leaves wider gaps: series 4 gets 22, 23 or 24.
long long diziId(int i) {
    return kDiziTabani + 3LL * i + secim(tDizi, static_cast<uint64_t>(i), aKimlik, 3);
}
// Seasons up to 4, episodes up to 19.
long long bolumId(int dizi, int sezon, int bolum) {
    // Series 7, season 2, episode 5 is 1000000 + 700 + 40 + 5 = 1000745. Season 4 with episode 19
    // adds 99, the most that fits in a series' hundred; a fifth season or a twentieth episode
    // would run into the next number range.
    return kBolumTabani + 100LL * dizi + 20LL * sezon + bolum;
}

// The whole text must be the number: "", "12a", " 5", "+5" and a value too large for long long all
// give nothing. "-3" and "007" are accepted, so callers check the range.
std::optional<long long> tamSayi(std::string_view metin) {
    long long d = 0;
    const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), d);
    if (hata != std::errc() || son != metin.data() + metin.size() || metin.empty()) return std::nullopt;
    return d;
}

// Position of an id made as taban + adim * i + (0 .. adim-1), when it is one.
std::optional<int> sirasi(std::string_view metin, long long taban, int adim, int adet, long long (*id)(int)) {
    const auto d = tamSayi(metin);
    if (!d || *d < taban) return std::nullopt;
    // Film id 200007 gives position 3. The hash gave that film either 200006 or 200007, so the id
    // is computed again below and the one not used is refused.
    const long long i = (*d - taban) / adim;
    // The count is checked first, so the cast to int and the id function see a real position.
    if (i >= adet || id(static_cast<int>(i)) != *d) return std::nullopt;
    return static_cast<int>(i);
}

// ---- Times.

constexpr int64_t kEnEski = 1514764800;  // 2018-01-01 UTC
// Itself excluded: the hash is taken modulo the span, so the latest moment is one second earlier.
constexpr int64_t kEnYeni = 1748736000;  // 2025-06-01 UTC
// The guide's days begin at midnight in Istanbul (UTC+3 all year), whatever the server's zone.
constexpr int64_t kYerelFark = 3 * 3600;

int64_t eklenme(Tur tur, int i) {
    return kEnEski + static_cast<int64_t>(zar(tur, static_cast<uint64_t>(i), aEklenme) % (kEnYeni - kEnEski));
}

// The odd entries from `ekBasi` on are older than all the others, a day apart.
int64_t eklenme(Tur tur, int i, int ekBasi) {
    // The first odd entry gets 2017-12-31, the next 2017-12-30. The + 1 keeps even the first one
    // below the range drawn for the others.
    return i >= ekBasi ? kEnEski - 86400LL * (i - ekBasi + 1) : eklenme(tur, i);
}

// gmtime_r fills a local value; gmtime would share one buffer between threads answering at the
// same time.
std::tm utc(int64_t t) {
    std::tm s{};
    const std::time_t tt = static_cast<std::time_t>(t);
    gmtime_r(&tt, &s);
    return s;
}


// "YYYY-MM-DD" of a moment.
std::string gunMetni(int64_t t) {
    const std::tm s = utc(t);
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%04d-%02d-%02d", s.tm_year + 1900, s.tm_mon + 1, s.tm_mday);
    return tampon;
}

// A day of the year, chosen by the hash.
int64_t yilinGunu(int yil, Tur tur, uint64_t sira) {
    // Starts from 1 January, month 0, and adds 0 to 364 days, so a leap year's 31 December does
    // not occur. timegm reads the fields as UTC, which matches utc() when the day is printed.
    std::tm s{};
    s.tm_year = yil - 1900;
    s.tm_mday = 1;
    return static_cast<int64_t>(timegm(&s)) + 86400LL * secim(tur, sira, aGun, 365);
}

std::string tarih(int yil, Tur tur, int i) {
    return gunMetni(yilinGunu(yil, tur, static_cast<uint64_t>(i)));
}

// 5025 seconds become "01:23:45".
std::string sureMetni(int saniye) {
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%02d:%02d:%02d", saniye / 3600, saniye / 60 % 60, saniye % 60);
    return tampon;
}

// ---- Words.

const std::array<const char *, 25> kSifatlar = {
    "Sessiz", "Kayıp", "Kırık", "Son", "Gizli", "Uzak", "Karanlık", "Beyaz", "Yalnız", "Eski", "Derin", "Sonsuz",
    "Yaban", "Çılgın", "Soğuk", "Sıcak", "Mavi", "Kızıl", "Büyük", "Küçük", "Uykusuz", "Sisli", "Öfkeli", "Altın",
    "Gümüş"};
// With the adjectives this makes 625 titles, far fewer than the large catalogue has films, so
// titles repeat and the number in front ("Film 12: ") tells entries apart.
const std::array<const char *, 25> kIsimler = {
    "Deniz", "Şehir", "Gece", "Yol", "Rüya", "Köprü", "Ev", "Orman", "Sokak", "Ada", "Kalp", "Yıldız", "Nehir",
    "Dağ", "Liman", "Sır", "Zaman", "Ayna", "Bahçe", "Fırtına", "Çığlık", "Şafak", "Gölge", "Mektup", "Tren"};
const std::array<const char *, 28> kAdlar = {
    "Ayşe", "Mehmet", "Zeynep", "Mustafa", "Elif", "Can", "Selin", "Burak", "Deniz", "Emre", "Gül", "Hakan", "İrem", "Kerem",
    "Leyla", "Murat", "Nazlı", "Oğuz", "Pınar", "Serkan", "Tuğba", "Umut", "Yasemin", "Çağrı", "Şule", "Özge", "Barış", "Ece"};
const std::array<const char *, 20> kSoyadlar = {
    "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Aydın", "Öztürk", "Arslan", "Doğan",
    "Kılıç", "Aslan", "Çetin", "Koç", "Kurt", "Özdemir", "Polat", "Erdoğan", "Güneş", "Aksoy"};
const std::array<const char *, 12> kSehirler = {"İstanbul", "Ankara", "İzmir", "Bursa", "Trabzon", "Mardin",
                                                "Eskişehir", "Antalya", "Kars", "Sinop", "Edirne", "Van"};
const std::array<const char *, 8> kOlaylar = {
    "eski bir sırrın peşine düşer", "beklenmedik bir mirasla karşılaşır", "kaybolan bir mektubun izini sürer",
    "yıllar sonra baba evine döner", "hayatını değiştirecek bir kararın eşiğindedir", "bir gecede her şeyini kaybeder",
    "kimsenin inanmadığı bir tanığı korumaya çalışır", "unutulmuş bir şarkının hikâyesini arar"};
// Used as printf formats with a single text argument: an entry may hold one %s or none, and a
// percent sign meant as text must be doubled.
const std::array<const char *, 6> kEkler = {"Yanında yalnızca eski dostu %s vardır.", "Ama %s her şeyi değiştirecektir.",
                                            "Geçmişin gölgesi peşini bırakmaz.", "Zaman daralmaktadır.",
                                            "%s ise bu yolculukta ona eşlik eder.", "Şehrin ışıkları sönerken gerçek ortaya çıkar."};
const std::array<const char *, 12> kBolumAdlari = {"Başlangıç", "Eski Dostlar", "Karar Anı", "Yağmurdan Sonra",
                                                   "Sır Perdesi", "Dönüş", "Son Söz", "Gece Yarısı",
                                                   "Ayrılık", "Yüzleşme", "Kayıp Anahtar", "Yeni Bir Gün"};
// These also name the large catalogue's film and series categories, one for each group and genre,
// so a change here moves category ids and ranges as well.
const std::array<const char *, 20> kTurler = {"Aksiyon", "Komedi", "Dram", "Korku", "Bilim Kurgu", "Animasyon",
                                              "Belgesel", "Aile", "Gerilim", "Romantik", "Macera", "Suç",
                                              "Tarih", "Savaş", "Western", "Müzikal", "Fantastik", "Biyografi",
                                              "Spor", "Gizem"};
// One country is listed three times so that half of the films come from it.
const std::array<const char *, 6> kUlkeler = {"Türkiye", "Türkiye", "Türkiye", "Almanya", "Fransa", "Azerbaycan"};

std::string kisi(Tur tur, uint64_t sira, uint64_t alan) {
    const uint64_t h = zar(tur, sira, alan);
    return std::string(sec(kAdlar, h)) + ' ' + sec(kSoyadlar, h >> 20);
}

// The 16 field numbers set aside per entry are the limit for `adet`; the callers ask for two to
// four people.
std::string kisiler(Tur tur, uint64_t sira, int adet) {
    std::string s;
    for (int k = 0; k < adet; ++k) {
        if (k) s += ", ";
        s += kisi(tur, sira, aOyuncu * 16 + static_cast<uint64_t>(k));
    }
    return s;
}

std::string baslik(Tur tur, int i) {
    const uint64_t h = zar(tur, static_cast<uint64_t>(i), aAd);
    return std::string(sec(kSifatlar, h)) + ' ' + sec(kIsimler, h >> 16);
}

std::string ozet(Tur tur, uint64_t sira) {
    const uint64_t h = zar(tur, sira, aOzet);
    std::string s = kisi(tur, sira, aOzet) + ", " + sec(kSehirler, h) + " şehrinde " + sec(kOlaylar, h >> 8) + ". ";
    // snprintf cuts at 159 bytes, possibly inside a UTF-8 letter, so a new entry in kEkler has to
    // leave room for a full name.
    char tampon[160];
    // The shifted field number draws another person than the one who opens the summary. A format
    // without %s ignores the argument.
    std::snprintf(tampon, sizeof tampon, sec(kEkler, h >> 16), kisi(tur, sira, aOzet + 100).c_str());
    return s + tampon;
}

// ---- Ratings: mostly text with one or two decimals, some numbers, a few empty.

struct Puan {
    enum { Bos, Metin, Sayi } tur = Bos;
    double deger = 0;
    int basamak = 1;
};

// Of 20 equal draws, 1 gives no rating, 9 a text with one decimal, 4 a text with two, 3 a number
// with one and 3 a number with two.
Puan puan(Tur tur, int i) {
    const int s = secim(tur, static_cast<uint64_t>(i), aPuan, 20);
    const uint64_t h = zar(tur, static_cast<uint64_t>(i), aPuanDeger);
    if (s == 0) return {};
    // The ranges are 4.5 to 8.9 and 4.50 to 8.99. Both come from the same hash, whichever form is
    // used.
    const double birOndalik = static_cast<double>(45 + h % 45) / 10, ikiOndalik = static_cast<double>(450 + h % 450) / 100;
    if (s < 10) return {Puan::Metin, birOndalik, 1};
    if (s < 14) return {Puan::Metin, ikiOndalik, 2};
    return s < 17 ? Puan{Puan::Sayi, birOndalik, 1} : Puan{Puan::Sayi, ikiOndalik, 2};
}

void puanYaz(JsonYazici &j, const Puan &p) {
    j.anahtar("rating");
    if (p.tur == Puan::Bos) j.metin("");
    else if (p.tur == Puan::Sayi) j.ondalik(p.deger, p.basamak);
    else {
        char tampon[16];
        // The text keeps its trailing zero ("7.50"), while the number form drops it.
        std::snprintf(tampon, sizeof tampon, "%.*f", p.basamak, p.deger);
        j.metin(tampon);
    }
    // Half the rating, rounded to one decimal: 7.26 * 5 = 36.3, rounded 36, gives 3.6. An empty
    // rating has the whole number 0 here, not an empty text.
    j.anahtar("rating_5based");
    if (p.tur == Puan::Bos) j.sayi(0);
    else j.ondalik(std::round(p.deger * 5) / 10, 1);
}

// ---- Base64 (standard alphabet, padded) for the guide's titles and descriptions.

std::string base64(std::string_view veri) {
    static const char kAlfabe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    s.reserve((veri.size() + 2) / 3 * 4);
    for (size_t i = 0; i < veri.size(); i += 3) {
        // The cast comes before the shift because char may be signed: a UTF-8 byte above 127 would
        // otherwise fill the upper bits with ones.
        uint32_t n = static_cast<uint8_t>(veri[i]) << 16;
        if (i + 1 < veri.size()) n |= static_cast<uint8_t>(veri[i + 1]) << 8;
        if (i + 2 < veri.size()) n |= static_cast<uint8_t>(veri[i + 2]);
        s += kAlfabe[(n >> 18) & 63];
        s += kAlfabe[(n >> 12) & 63];
        // A missing second or third byte becomes "=": the single letter "A" encodes as "QQ==".
        s += i + 1 < veri.size() ? kAlfabe[(n >> 6) & 63] : '=';
        s += i + 2 < veri.size() ? kAlfabe[n & 63] : '=';
    }
    return s;
}

// ---- Categories.

using Kategori = Katalog::Kategori;

// Shares `adet` entries out to the categories from `ilk` on, in proportion to weights drawn
// from the hash (1 to 9), each at least one.
void paylastir(std::vector<Kategori> &kategoriler, size_t ilk, int adet, int baslangic) {
    // The categories to fill must be the last ones in the list, and `adet` must be at least their
    // number, or the spare count below goes negative.
    const size_t k = kategoriler.size() - ilk;
    std::vector<int> agirlik(k);
    long long toplam = 0;
    for (size_t n = 0; n < k; ++n) toplam += agirlik[n] = 1 + secim(tKategori, kategoriler[ilk + n].id, aAgirlik, 9);
    const int serbest = adet - static_cast<int>(k);
    long long birikim = 0;
    int bas = baslangic;
    for (size_t n = 0; n < k; ++n) {
        birikim += agirlik[n];
        // Rounds the running total, not the single share, so nothing is lost: at the last category
        // the fraction is 1 and `son` is exactly baslangic + adet. With weights 1, 2, 3 and 9
        // entries, 6 are spare and the ends fall at 2, 5 and 9, giving sizes 2, 3 and 4.
        const int son = baslangic + static_cast<int>(n + 1) + static_cast<int>(serbest * birikim / toplam);
        kategoriler[ilk + n].bas = bas;
        kategoriler[ilk + n].son = son;
        // The ranges join without a gap, which _kategori's binary search needs.
        bas = son;
    }
}

// `tema` is the genre that picks the guide's programmes, `onek` begins the channel names, and
// `kisa` is the plain-letter stem of the guide channel ids, as in "cocuk12.tr".
struct Tema {
    const char *tema, *onek, *kisa;
};
const std::array<Tema, 14> kTemalar = {{{"Ulusal", "Kanal", "kanal"},
                                        {"Haber", "Haber", "haber"},
                                        {"Spor", "Spor", "spor"},
                                        {"Belgesel", "Belgesel", "belgesel"},
                                        {"Çocuk", "Çocuk", "cocuk"},
                                        {"Müzik", "Müzik", "muzik"},
                                        {"Sinema", "Sinema", "sinema"},
                                        {"Dizi", "Dizi", "dizi"},
                                        {"Yerel", "Yerel", "yerel"},
                                        {"Eğlence", "Eğlence", "eglence"},
                                        {"Yemek", "Lezzet", "lezzet"},
                                        {"Doğa", "Doğa", "doga"},
                                        {"Bilim", "Bilim", "bilim"},
                                        {"Dini", "Maneviyat", "manevi"}}};
// Indexed by category number over theme count: 290 categories and 14 themes reach 289 / 14 = 20,
// the last code here. Fewer themes or fewer codes would read past the end.
const std::array<const char *, 21> kUlkeKodlari = {"TR", "DE", "AZ", "KKTC", "NL", "FR", "UK", "US", "AT", "CH", "BE",
                                                   "BG", "AL", "RU", "AR", "IR", "GR", "RO", "SE", "IT", "ES"};
const std::array<const char *, 10> kRadyoTurleri = {"Pop", "Türk Halk", "Türk Sanat", "Haber", "Rock",
                                                    "Arabesk", "Klasik", "Caz", "Dini", "Çocuk"};

// Changes A to Z and leaves the bytes of other UTF-8 letters alone; the country codes it is used
// for are plain ASCII.
std::string kucukHarf(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// ---- The guide: each channel's day is cut into 6-hour blocks from local midnight, and each
// block into programmes of 30 minutes to 2 hours, so any moment's programme is found without
// going back to the start of time.

constexpr int64_t kBlok = 6 * 3600;

// Block 0 starts at midnight in Istanbul on 1 January 1970, which is -10800 in UTC seconds.
int64_t blokBasi(int64_t blok) {
    return blok * kBlok - kYerelFark;
}
int64_t blokNo(int64_t t) {
    const int64_t yerel = t + kYerelFark;
    // Division in C++ rounds towards zero, so moments before block 0 need their own branch: one
    // second before it gives -1, where the plain division would give 0.
    return yerel >= 0 ? yerel / kBlok : (yerel - kBlok + 1) / kBlok;
}

// `son` is excluded: it is the `bas` of the next programme.
struct Program {
    int64_t bas, son;
    std::string baslik, aciklama;
    long long id;
};

const std::array<const char *, 6> kHaberProgramlari = {"Sabah Haberleri", "Gün Ortası", "Ana Haber Bülteni",
                                                       "Gece Bülteni", "Ekonomi Saati", "Dünya Gündemi"};
const std::array<const char *, 6> kSporProgramlari = {"Maç Önü", "Süper Lig: Canlı", "Spor Bülteni",
                                                      "Basketbol Gecesi", "Futbol Keyfi", "Güreş Özel"};
const std::array<const char *, 6> kCocukProgramlari = {"Çizgi Film Saati", "Minik Kaşifler", "Masal Dünyası",
                                                       "Şarkılı Oyunlar", "Uzay Köpekleri", "Bilgi Yarışması"};
// By the part of the day, from local midnight: night, morning, afternoon, evening.
const std::array<std::array<const char *, 5>, 4> kGenelProgramlar = {{
    {"Gece Sineması", "Tekrar: Günün Özeti", "Müzik Kutusu", "Gece Yarısı Belgeseli", "Uykusuzlar Kulübü"},
    {"Sabah Kuşağı", "Çay Saati", "Yemek Zamanı", "Güne Merhaba", "Sağlık Köşesi"},
    {"Öğle Haberleri", "Gündüz Kuşağı", "Yarışma: Bil Bakalım", "Magazin Turu", "Belgesel: Anadolu'nun Kuşları"},
    {"Ana Haber", "Dizi: Kırık Kalpler", "Sinema: Yağmurlu Şehir", "Söyleşi: Şehrin Sesi", "Tarihin İzinde"},
}};
const std::array<const char *, 5> kAciklamalar = {
    "Bu bölümde konuklar güncel gelişmeleri değerlendiriyor.", "Canlı yayında izleyicilerin soruları yanıtlanıyor.",
    "Ödüllü yapım, Türkiye'nin dört bir yanından görüntülerle.", "Sevilen ekip yeni bölümüyle ekranlarda.",
    "Günün öne çıkan başlıkları ve ayrıntılı çözümlemeler."};

// Depends on nothing but its arguments, so the JSON guide, the panel's guide and the XMLTV file
// show the same programmes, provided they pass the same channel, block and theme.
std::vector<Program> blokProgramlari(int kanal, int64_t blok, const std::string &tema) {
    std::vector<Program> liste;
    const int64_t bas = blokBasi(blok), son = bas + kBlok;
    static const int kSureler[] = {30, 45, 60, 60, 90, 120};
    int64_t t = bas;
    // Block numbers of the present are around 80000, well under the factor, so neighbouring
    // channels do not come to share a key.
    const uint64_t anahtar = static_cast<uint64_t>(kanal) * 1000003ULL + static_cast<uint64_t>(blok);
    for (int j = 0; t < son; ++j) {
        // 64 field numbers are set aside per block; six hours hold at most 12 programmes of half
        // an hour.
        int64_t sure = kSureler[secim(tProgram, anahtar, aProgramSure * 64 + static_cast<uint64_t>(j), 6)] * 60LL;
        // Stretches or shortens the last programme so that the block ends on time with no scrap
        // under 30 minutes. With 100 minutes left, a drawn 90 becomes 100, while a drawn 60 stays
        // and leaves 40. A last programme can so reach 135 minutes.
        if (son - t - sure < 30 * 60) sure = son - t;
        const uint64_t h = zar(tProgram, anahtar, aProgramAd * 64 + static_cast<uint64_t>(j));
        // The first three themes are matched by their exact spelling in the category tables. For
        // the others the block number modulo 4 is the quarter of the day; adding 4 keeps the index
        // from going negative before 1970.
        std::string ad = tema == "Haber"   ? sec(kHaberProgramlari, h)
                         : tema == "Spor"  ? sec(kSporProgramlari, h)
                         : tema == "Çocuk" ? sec(kCocukProgramlari, h)
                                           : sec(kGenelProgramlar[static_cast<size_t>(((blok % 4) + 4) % 4)], h);
        if ((h >> 32) % 4 == 0) ad += " (Bölüm " + sayiMetni(static_cast<long long>(1 + (h >> 40) % 120)) + ")";
        // Copies the title into the description, so it has to be built before the title is moved
        // into the list.
        const std::string aciklama = ad + ": " + sec(kAciklamalar, h >> 20);
        liste.push_back({t, t + sure, std::move(ad), aciklama,
                         static_cast<long long>(karistir(anahtar * 64 + static_cast<uint64_t>(j)) % 90000000ULL) + 10000000});
        t += sure;
    }
    return liste;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Katalog::Katalog(KatalogBoyutu boyut, std::string resimAdresi, QTimeZone bolge)
    : _boyut(boyut), _resim(std::move(resimAdresi)), _bolge(std::move(bolge)) {
    // The small catalogue is spelled out by hand: 40 TV channels and 8 radio stations, 36 films
    // and 10 series, before _ekleriKur adds its entries.
    if (boyut == KatalogBoyutu::Kucuk) {
        struct Tanim {
            const char *ad, *onek, *tema, *kisa;
            int adet;
            bool radyo;
        };
        // The radio row must stay last: TV channels take the positions below _tvSayisi, and xmltv
        // relies on that.
        const Tanim canli[] = {{"TR Ulusal", "Kanal", "Ulusal", "kanal", 12, false},
                               {"TR Haber", "Haber", "Haber", "haber", 8, false},
                               {"TR Spor", "Spor", "Spor", "spor", 8, false},
                               {"TR Çocuk", "Çocuk", "Çocuk", "cocuk", 8, false},
                               {"XXX Yetişkin", "Gece", "Yetişkin", "", 4, false},
                               {"Radyo", "Radyo", "Radyo", "", 8, true}};
        int bas = 0;
        for (const Tanim &t : canli) {
            // Category ids count from 1 here, from 1001 for films and from 2001 for series, so no
            // two kinds share one.
            _canli.push_back({static_cast<long long>(_canli.size() + 1), t.ad, t.onek, t.tema, t.kisa, "tr", bas,
                              bas + t.adet, t.radyo});
            bas += t.adet;
            (t.radyo ? _radyoSayisi : _tvSayisi) += t.adet;
        }
        const Tanim filmler[] = {{"Aksiyon", "", "Aksiyon", "", 10, false},
                                 {"Komedi", "", "Komedi", "", 8, false},
                                 {"Dram", "", "Dram", "", 9, false},
                                 {"Yerli Filmler", "", "Dram", "", 9, false}};
        bas = 0;
        for (const Tanim &t : filmler) {
            _film.push_back({static_cast<long long>(1001 + _film.size()), t.ad, "", t.tema, "", "", bas, bas + t.adet, false});
            bas += t.adet;
        }
        _filmSayisi = bas;
        const Tanim diziler[] = {{"Yerli Diziler", "", "Dram", "", 4, false},
                                 {"Yabancı Diziler", "", "Gerilim", "", 4, false},
                                 {"Belgesel Dizileri", "", "Belgesel", "", 2, false}};
        bas = 0;
        for (const Tanim &t : diziler) {
            _dizi.push_back({static_cast<long long>(2001 + _dizi.size()), t.ad, "", t.tema, "", "", bas, bas + t.adet, false});
            bas += t.adet;
        }
        _diziSayisi = bas;
    } else {
        // Film and series totals include the odd entries. The shares below leave out kFilmEki and
        // kDiziEki positions, and _ekleriKur counts up again from the reduced totals.
        _tvSayisi = 49000;
        _radyoSayisi = 1000;
        _filmSayisi = 100000;
        _diziSayisi = 20000;
        // 290 TV categories, three of them adult, then 10 radio categories.
        for (int k = 0; k < 290; ++k) {
            // Themes change with every category and the country after 14 of them: k = 15 is the
            // second theme of the second country, "DE ➾ Haber".
            const Tema &t = kTemalar[static_cast<size_t>(k) % kTemalar.size()];
            const std::string ulke = kUlkeKodlari[static_cast<size_t>(k) / kTemalar.size()];
            // The range stays empty until paylastir fills it.
            Kategori kat{k + 1LL, ulke + " ➾ " + t.tema, ulke + ": " + t.onek, t.tema, t.kisa, kucukHarf(ulke), 0, 0, false};
            if (k == 95 || k == 190 || k == 285) {
                static const char *const kYetiskin[] = {"XXX Yetişkin", "XXX Yetişkin HD", "Yetişkin +18"};
                kat.ad = kYetiskin[k / 95 - 1];
                kat.onek = "Gece";
                kat.tema = "Yetişkin";
                // Without a stem epgKanali gives nothing, so adult channels have no guide on
                // either server.
                kat.kisa.clear();
            }
            _canli.push_back(std::move(kat));
        }
        // Has to run before the radio categories are added, as it shares the entries among
        // everything up to the end of the list. The radio call then starts at category 290 and
        // position _tvSayisi.
        paylastir(_canli, 0, _tvSayisi, 0);
        for (size_t k = 0; k < kRadyoTurleri.size(); ++k)
            _canli.push_back({static_cast<long long>(_canli.size() + 1), std::string("Radyo ➾ ") + kRadyoTurleri[k],
                              "Radyo", "Radyo", "", "tr", 0, 0, true});
        paylastir(_canli, 290, _radyoSayisi, _tvSayisi);

        static const char *const kFilmGruplari[] = {"Film", "Yerli", "4K"};
        for (const char *grup : kFilmGruplari)
            for (const char *tur : kTurler)
                _film.push_back({static_cast<long long>(1001 + _film.size()), std::string(grup) + " ➾ " + tur, "", tur, "",
                                 "", 0, 0, false});
        paylastir(_film, 0, _filmSayisi - kFilmEki, 0);
        static const char *const kDiziGruplari[] = {"Yerli Dizi", "Yabancı Dizi"};
        for (const char *grup : kDiziGruplari)
            for (const char *tur : kTurler)
                _dizi.push_back({static_cast<long long>(2001 + _dizi.size()), std::string(grup) + " ➾ " + tur, "", tur, "",
                                 "", 0, 0, false});
        paylastir(_dizi, 0, _diziSayisi - kDiziEki, 0);
        // _ekleriKur takes the count as the next free position, so it must equal the end of the
        // last range handed out above.
        _filmSayisi -= kFilmEki;
        _diziSayisi -= kDiziEki;
    }
    // Must come before the rendering below, which uses the final counts and the positions of the
    // odd entries.
    _ekleriKur();

    // In the server's order: the categories marked to lead first, then the rest as kept.
    auto kategoriler = [](const std::vector<Kategori> &liste) {
        JsonYazici j;
        j.diziBas();
        for (const bool once : {true, false})
            for (const Kategori &k : liste)
                if (k.once == once)
                    j.nesneBas().alan("category_id", sayiMetni(k.id)).alan("category_name", k.ad).alan("parent_id", 0).nesneSon();
        j.diziSon();
        return std::make_shared<const std::string>(j.al());
    };
    auto liste = [](int adet, size_t tahmin, auto yaz) {
        // The estimate of bytes per entry spares repeated copying while the text grows: 100000
        // films at 320 bytes reserve about 32 MB. What is left over is given back, since the text
        // is kept as long as the catalogue.
        JsonYazici j(static_cast<size_t>(adet) * tahmin + 2);
        j.diziBas();
        for (int i = 0; i < adet; ++i) yaz(j, i);
        j.diziSon();
        auto s = std::make_shared<std::string>(j.al());
        s->shrink_to_fit();
        return std::shared_ptr<const std::string>(std::move(s));
    };
    _govdeler[static_cast<int>(Liste::CanliKategoriler)] = kategoriler(_canli);
    _govdeler[static_cast<int>(Liste::FilmKategoriler)] = kategoriler(_film);
    _govdeler[static_cast<int>(Liste::DiziKategoriler)] = kategoriler(_dizi);
    // The three big lists are independent: the films on a thread of their own.
    auto filmler = std::async(std::launch::async, [&] {
        return liste(_filmSayisi, 320, [this](JsonYazici &j, int i) { _filmYaz(j, i); });
    });
    _govdeler[static_cast<int>(Liste::CanliKanallar)] =
        liste(_tvSayisi + _radyoSayisi, 300, [this](JsonYazici &j, int i) { _kanalYaz(j, i); });
    _govdeler[static_cast<int>(Liste::Diziler)] = liste(_diziSayisi, 700, [this](JsonYazici &j, int i) { _diziYaz(j, i); });
    // Waits for the film thread and passes on an exception from it.
    _govdeler[static_cast<int>(Liste::Filmler)] = filmler.get();
}

void Katalog::_ekleriKur() {
    _filmEkBasi = _filmSayisi;
    // Takes the next free position and then counts it. In the small catalogue this is 36, and the
    // last category grows from 36 to 37 to take it in.
    _istanbul = _filmSayisi++;
    _film.back().son = _filmSayisi;
    const long long filmKat = 1001 + static_cast<long long>(_film.size());
    // The last field lists this category before the others, yet it is stored in the order of its
    // range, because the look-up by position needs the ends to rise.
    _film.push_back({filmKat, "XXX Yetişkin Filmler", "", "Yetişkin", "", "", _filmSayisi, _filmSayisi + kYetiskinFilm,
                     false, true});
    _filmSayisi += kYetiskinFilm;
    // An empty range: the category is listed, asking for its entries gives "[]", and no position
    // leads to it.
    _film.push_back({filmKat + 1, "Yakında Eklenecekler", "", "Dram", "", "", _filmSayisi, _filmSayisi, false});

    _diziEkBasi = _diziSayisi;
    _adsizDizi = _diziSayisi++;
    _bolumsuzDizi = _diziSayisi++;
    // Both odd series go to the last ordinary category, so this must happen before the adult
    // category is added behind it.
    _dizi.back().son = _diziSayisi;
    _dizi.push_back({2001 + static_cast<long long>(_dizi.size()), "XXX Yetişkin Diziler", "", "Yetişkin", "", "",
                     _diziSayisi, _diziSayisi + kYetiskinDizi, false, true});
    _diziSayisi += kYetiskinDizi;
}

const Katalog::Govde &Katalog::liste(Liste hangisi) const {
    return _govdeler[static_cast<int>(hangisi)];
}

const Katalog::Kategori *Katalog::_kategori(const std::vector<Kategori> &liste, int sira) const {
    // Finds the first category whose end lies above the position. With ends at 12, 20 and 28,
    // position 20 belongs to the third. A position past the last end gives null; callers that
    // dereference the result must pass a valid one.
    auto it = std::upper_bound(liste.begin(), liste.end(), sira, [](int s, const Kategori &k) { return s < k.son; });
    return it == liste.end() ? nullptr : &*it;
}

// Uses the same writers as the full lists, so an entry reads the same in both and its "num" stays
// the position in the whole list. An unknown or non-numeric category gives "[]".
std::string Katalog::kategoridekiler(Liste hangisi, std::string_view kategoriId) const {
    const std::vector<Kategori> &kategoriler = hangisi == Liste::CanliKanallar ? _canli
                                               : hangisi == Liste::Filmler    ? _film
                                                                              : _dizi;
    JsonYazici j;
    j.diziBas();
    const auto id = tamSayi(kategoriId);
    for (const Kategori &k : kategoriler) {
        if (!id || k.id != *id) continue;
        for (int i = k.bas; i < k.son; ++i) {
            if (hangisi == Liste::CanliKanallar) _kanalYaz(j, i);
            else if (hangisi == Liste::Filmler) _filmYaz(j, i);
            else _diziYaz(j, i);
        }
    }
    j.diziSon();
    return j.al();
}

// ---- Live channels and radio stations.

namespace {
// The guide channel of a live entry: empty for none, nothing (null) when the server sends null.
std::optional<std::string> epgKanali(const Kategori &kat, int i) {
    if (kat.radyo || kat.kisa.empty()) return std::nullopt;
    // Of 20 draws, 0 and 1 give null, 2 an empty text and the rest an id: position 12 of the small
    // catalogue can be "haber13.tr".
    const int s = secim(tKanal, static_cast<uint64_t>(i), aEpg, 20);
    if (s < 2) return std::nullopt;
    if (s == 2) return std::string();
    return kat.kisa + sayiMetni(i + 1) + '.' + kat.ulke;
}

// Whether the stream server has a guide for a live entry: it needs a guide channel, and for one
// in twenty of those it has no listings all the same (its guide source lacks the channel).
bool sunucuRehberi(const Kategori &kat, int i) {
    const auto epg = epgKanali(kat, i);
    // Repeats epgKanali's draw on purpose: 3 is a value for which that function gave an id, so
    // such a channel names a guide channel and yet has no listings. panelRehberi serves those.
    return epg && !epg->empty() && secim(tKanal, static_cast<uint64_t>(i), aEpg, 20) != 3;
}
}  // namespace

void Katalog::_kanalYaz(JsonYazici &j, int i) const {
    const Kategori &kat = *_kategori(_canli, i);
    const auto u = static_cast<uint64_t>(i);
    const long long id = kanalId(i);
    std::string ad = kat.onek + ' ' + sayiMetni(i + 1);
    if (kat.radyo) {
        ad += " FM";
    } else {
        // The repeats are weights: of ten channels about four are HD, two FHD, one SD and three
        // carry no mark.
        static const char *const kEkler[] = {" HD", " HD", " HD", " HD", " FHD", " FHD", " SD", "", "", ""};
        ad += kEkler[secim(tKanal, u, aAd, 10)];
    }
    // Half of the radio stations and nine in ten TV channels have a logo; the others send an empty
    // text.
    const bool logo = kat.radyo ? secim(tKanal, u, aResim, 2) == 0 : secim(tKanal, u, aResim, 10) != 0;
    j.nesneBas()
        .alan("num", i + 1)
        .alan("name", ad)
        .alan("stream_type", kat.radyo ? "radio_streams" : secim(tKanal, u, aTip, 100) == 0 ? "created_live" : "live")
        .alan("stream_id", id)
        .alan("stream_icon", logo ? _resim + "/resim/logo/" + sayiMetni(id) + ".png" : std::string());
    if (const auto epg = epgKanali(kat, i)) j.alan("epg_channel_id", *epg);
    else j.bosAlan("epg_channel_id");
    j.alan("added", sayiMetni(eklenme(tKanal, i))).alan("category_id", sayiMetni(kat.id));
    if (secim(tKanal, u, aOzel, 30) == 0) j.bosAlan("custom_sid");
    else j.alan("custom_sid", "");
    const std::optional<int64_t> arsiv = arsivSuresi(i);
    j.alan("tv_archive", arsiv ? 1 : 0).alan("direct_source", "");
    // Three forms reach the client: the number 0 without an archive, the text "3" for three days
    // and the number 7 for seven.
    if (!arsiv) j.alan("tv_archive_duration", 0);
    else if (*arsiv == 3 * 86400LL) j.alan("tv_archive_duration", "3");  // some servers send a text
    else j.alan("tv_archive_duration", *arsiv / 86400);
    j.nesneSon();
}

std::optional<int> Katalog::kanalSirasi(std::string_view sid) const {
    return sirasi(sid, kKanalTabani, 2, _tvSayisi + _radyoSayisi, kanalId);
}

std::optional<int64_t> Katalog::arsivSuresi(int sira) const {
    const Kategori *kat = _kategori(_canli, sira);
    const auto u = static_cast<uint64_t>(sira);
    // The category is tested before it is used, so a position past the end also means no archive.
    // One TV channel in ten has one, of three or seven days.
    if (!kat || kat->radyo || secim(tKanal, u, aArsiv, 10) != 0) return std::nullopt;
    return (secim(tKanal, u, aArsivBicim, 2) == 0 ? 3 : 7) * 86400LL;
}

Katalog::CanliMedya Katalog::canliMedya(int sira) const {
    const Kategori &kat = *_kategori(_canli, sira);
    if (kat.radyo) return CanliMedya::Radyo;
    // Chosen by place, not by hash, so the second channel of a TV category is known in advance to
    // be of the other kind.
    return sira == kat.bas + 1 ? CanliMedya::Gecmeli : CanliMedya::Ilerlemeli;
}

// ---- Films.

namespace {
// The demo's media come as MKV and MP4 only.
const char *uzanti(Tur tur, int i) {
    // One entry in 50 names no extension, 19 are "mkv" and 30 "mp4".
    const int s = secim(tur, static_cast<uint64_t>(i), aUzanti, 50);
    return s == 0 ? "" : s < 20 ? "mkv" : "mp4";
}
}  // namespace

// Where the list sends an empty extension this gives "mp4", so the choice of file still has an
// answer.
std::string Katalog::filmUzantisi(int sira) const {
    const char *u = uzanti(tFilm, sira);
    return u[0] ? u : "mp4";
}

// Drawn for the series, so all its episodes share one container.
std::string Katalog::bolumUzantisi(int dizi) const {
    const char *u = uzanti(tDizi, dizi);
    return u[0] ? u : "mp4";
}

std::string Katalog::_filmAdi(int i) const {
    // This name has no "Film N: " in front, unlike the other films' names.
    if (i == _istanbul) return "İSTANBUL IŞIKLARI";
    std::string ad = "Film " + sayiMetni(i + 1) + ": " + baslik(tFilm, i);
    // Providers' names are not always clean: the first film carries an image tag pointing back at
    // this server, so a client that renders names as markup shows itself by asking for it.
    if (i == 0) ad += " <img src=\"" + _resim + kEtiketResmi + "\">";
    return ad;
}

void Katalog::_filmYaz(JsonYazici &j, int i) const {
    const Kategori &kat = *_kategori(_film, i);
    const auto u = static_cast<uint64_t>(i);
    const long long id = filmId(i);
    j.nesneBas()
        .alan("num", i + 1)
        .alan("name", _filmAdi(i))
        .alan("stream_type", "movie")
        .alan("stream_id", id)
        .alan("stream_icon", secim(tFilm, u, aResim, 20) == 0 ? std::string()
                                                               : _resim + "/resim/afis/" + sayiMetni(id) + ".png");
    puanYaz(j, puan(tFilm, i));
    // Passing _filmEkBasi gives the appended films their old dates; filmBilgisi must pass it too,
    // or list and details would disagree.
    j.alan("added", sayiMetni(eklenme(tFilm, i, _filmEkBasi)))
        .alan("category_id", sayiMetni(kat.id))
        .alan("container_extension", uzanti(tFilm, i));
    if (secim(tFilm, u, aOzel, 12) == 0) j.bosAlan("custom_sid");
    else j.alan("custom_sid", "");
    j.alan("direct_source", "").nesneSon();
}

std::optional<int> Katalog::filmSirasi(std::string_view id) const {
    return sirasi(id, kFilmTabani, 2, _filmSayisi, filmId);
}

std::string Katalog::filmBilgisi(std::string_view vodId) const {
    JsonYazici j;
    const auto bulunan = filmSirasi(vodId);
    if (!bulunan) {
        // An unknown film gets "info" as an empty array instead of an object, and no "movie_data".
        j.nesneBas().anahtar("info").diziBas().diziSon().nesneSon();
        return j.al();
    }
    const int i = *bulunan;
    const auto u = static_cast<uint64_t>(i);
    const Kategori &kat = *_kategori(_film, i);
    const long long id = filmId(i);
    const std::string ad = _filmAdi(i);
    const std::string afis = _resim + "/resim/afis/" + sayiMetni(id) + ".png";
    // Years run from 1975 to 2024, and lengths from 4800 to 9899 seconds, 80 to just under 165
    // minutes.
    const int yil = 1975 + secim(tFilm, u, aYil, 50);
    const int saniye = 80 * 60 + secim(tFilm, u, aSure, 85 * 60);
    const std::string plot = ozet(tFilm, u);
    const std::string oyuncular = kisiler(tFilm, u, 3 + secim(tFilm, u, aOyuncu, 2));
    std::string tur = kat.tema;
    if (secim(tFilm, u, aTur2, 2) == 0) tur += std::string(", ") + sec(kTurler, zar(tFilm, u, aTur2 + 1));

    j.nesneBas().anahtar("info").nesneBas();
    j.alan("kinopoisk_url", "")
        .alan("tmdb_id", sayiMetni(10000 + static_cast<long long>(zar(tFilm, u, aKimlik + 50) % 900000)))
        .alan("name", ad)
        .alan("o_name", ad)
        .alan("cover_big", afis)
        .alan("movie_image", afis)
        .alan("releasedate", tarih(yil, tFilm, i))
        .alan("episode_run_time", sayiMetni(saniye / 60))
        .alan("youtube_trailer", "")
        .alan("director", kisi(tFilm, u, aYonetmen))
        .alan("actors", oyuncular)
        .alan("cast", oyuncular)
        .alan("description", plot)
        .alan("plot", plot)
        .alan("age", "")
        .alan("mpaa_rating", "")
        .alan("rating_count_kinopoisk", 0)
        .alan("country", sec(kUlkeler, zar(tFilm, u, aUlke)))
        .alan("genre", tur);
    j.anahtar("backdrop_path").diziBas();
    // One film in five has no backdrop; the field is then an empty array, not null or a text.
    if (secim(tFilm, u, aArka, 5) != 0) j.metin(_resim + "/resim/arka/" + sayiMetni(id) + ".png");
    j.diziSon();
    // Some servers leave the seconds at 0 and give only the clock text.
    j.alan("duration_secs", secim(tFilm, u, aSure + 1, 10) == 0 ? 0 : saniye)
        .alan("duration", sureMetni(saniye))
        .alan("bitrate", 1500 + secim(tFilm, u, aBitHizi, 6000));
    // The same draw as in the list, so the details repeat its rating in the same form.
    const Puan p = puan(tFilm, i);
    puanYaz(j, p);
    j.nesneSon();
    j.anahtar("movie_data").nesneBas().alan("stream_id", id).alan("name", ad).alan("added", sayiMetni(eklenme(tFilm, i, _filmEkBasi)))
        .alan("category_id", sayiMetni(kat.id))
        .alan("container_extension", uzanti(tFilm, i))
        .alan("custom_sid", "")
        .alan("direct_source", "")
        .nesneSon();
    j.nesneSon();
    return j.al();
}

// ---- Series.

namespace {
// One to three seasons, or one to four in the large catalogue: bolumId has no room for a fifth.
int sezonSayisi(KatalogBoyutu boyut, int i) {
    return 1 + secim(tDizi, static_cast<uint64_t>(i), aSezon, boyut == KatalogBoyutu::Kucuk ? 3 : 4);
}
int bolumSayisi(KatalogBoyutu boyut, int i, int sezon) {
    // Eight field numbers per series give each season its own count: 3 to 6 episodes in the small
    // catalogue, 4 to 12 in the large, within the 19 that bolumId can hold.
    const uint64_t alan = aBolumSayisi * 8 + static_cast<uint64_t>(sezon);
    return boyut == KatalogBoyutu::Kucuk ? 3 + secim(tDizi, static_cast<uint64_t>(i), alan, 4)
                                         : 4 + secim(tDizi, static_cast<uint64_t>(i), alan, 9);
}
}  // namespace

std::string Katalog::_diziAdi(int i) const {
    const std::string bas = "Dizi " + sayiMetni(i + 1) + ": ";
    if (i == _adsizDizi) return bas + "İsimsiz Bölümler";
    if (i == _bolumsuzDizi) return bas + "Bölümsüz Dizi";
    return bas + baslik(tDizi, i);
}

int Katalog::_sezonSayisi(int i) const {
    // The series without episodes reports no seasons, so diziBilgisi writes both parts empty and
    // bolumYeri refuses its ids.
    return i == _bolumsuzDizi ? 0 : sezonSayisi(_boyut, i);
}

// The list entry; without position, type and id it is also the details' "info".
void Katalog::_diziYaz(JsonYazici &j, int i, bool liste) const {
    const Kategori &kat = *_kategori(_dizi, i);
    const auto u = static_cast<uint64_t>(i);
    const long long id = diziId(i);
    j.nesneBas();
    if (liste) j.alan("num", i + 1);
    j.alan("name", _diziAdi(i));
    if (liste) j.alan("stream_type", "series").alan("series_id", id);
    j.alan("cover", secim(tDizi, u, aResim, 15) == 0 ? std::string() : _resim + "/resim/kapak/" + sayiMetni(id) + ".png")
        .alan("plot", ozet(tDizi, u))
        .alan("cast", kisiler(tDizi, u, 2 + secim(tDizi, u, aOyuncu, 3)))
        .alan("director", secim(tDizi, u, aYonetmen, 4) == 0 ? std::string() : kisi(tDizi, u, aYonetmen))
        .alan("genre", kat.tema)
        .alan("releaseDate", secim(tDizi, u, aYil + 1, 8) == 0 ? std::string()
                                                                 : tarih(1995 + secim(tDizi, u, aYil, 31), tDizi, i))
        .alan("last_modified", sayiMetni(eklenme(tDizi, i, _diziEkBasi)));
    puanYaz(j, puan(tDizi, i));
    j.anahtar("backdrop_path");
    // Of ten draws, 0 sends null, 1 an empty text, 2 to 5 an array with one picture and 6 to 9 an
    // array with two.
    const int arka = secim(tDizi, u, aArka, 10);
    if (arka == 0) j.bos();
    else if (arka == 1) j.metin("");
    else {
        j.diziBas();
        for (int k = 0; k < (arka < 6 ? 1 : 2); ++k) j.metin(_resim + "/resim/arka/" + sayiMetni(id * 10 + k) + ".png");
        j.diziSon();
    }
    j.alan("youtube_trailer", "")
        .alan("episode_run_time", sayiMetni(25 + 5 * secim(tDizi, u, aSure, 8)))
        .alan("category_id", sayiMetni(kat.id))
        .nesneSon();
}

std::optional<int> Katalog::diziSirasi(std::string_view id) const {
    return sirasi(id, kDiziTabani, 3, _diziSayisi, diziId);
}

std::optional<Katalog::BolumYeri> Katalog::bolumYeri(std::string_view id) const {
    const auto d = tamSayi(id);
    if (!d || *d < kBolumTabani) return std::nullopt;
    const long long fark = *d - kBolumTabani;
    // Reverses bolumId: 1000745 leaves 745, so series 7, then 45 / 20 = season 2, and 745 % 20 =
    // episode 5.
    const BolumYeri y{static_cast<int>(fark / 100), static_cast<int>(fark % 100 / 20), static_cast<int>(fark % 20)};
    // Season and episode counts are drawn for the numbers tested before them, so the order of the
    // tests matters. Zero is refused too, as both count from 1.
    if (y.dizi >= _diziSayisi || y.sezon < 1 || y.sezon > _sezonSayisi(y.dizi) || y.bolum < 1 ||
        y.bolum > bolumSayisi(_boyut, y.dizi, y.sezon))
        return std::nullopt;
    return y;
}

std::string Katalog::diziBilgisi(std::string_view diziIdMetni) const {
    JsonYazici j;
    const auto bulunan = diziSirasi(diziIdMetni);
    if (!bulunan) {
        // An unknown series still gets a full "info" object with mostly null fields, an empty
        // "seasons" and no "episodes" at all.
        j.nesneBas().anahtar("seasons").diziBas().diziSon().anahtar("info").nesneBas();
        for (const char *ad : {"name", "title", "year", "cover", "plot", "cast", "director", "genre", "release_date",
                               "releaseDate", "last_modified"})
            j.bosAlan(ad);
        j.alan("rating", "0").alan("rating_5based", 0);
        for (const char *ad : {"backdrop_path", "youtube_trailer", "episode_run_time"}) j.bosAlan(ad);
        j.alan("category_id", "").bosAlan("category_ids").nesneSon().nesneSon();
        return j.al();
    }
    const int i = *bulunan;
    const auto u = static_cast<uint64_t>(i);
    const long long id = diziId(i);
    const int sezonlar = _sezonSayisi(i);
    // Length and year repeat the draws in _diziYaz, so the episodes fit the run time and the first
    // year that "info" shows.
    const int dakika = 25 + 5 * secim(tDizi, u, aSure, 8);
    const int yil = 1995 + secim(tDizi, u, aYil, 31);
    const std::string ad = _diziAdi(i);
    const bool noMetin = secim(tDizi, u, aNoBicim, 5) == 0;  // "episode_num" as text on some servers
    const std::string uz = bolumUzantisi(i);

    j.nesneBas().anahtar("seasons").diziBas();
    for (int s = 1; s <= sezonlar; ++s) {
        const std::string kapak = _resim + "/resim/kapak/" + sayiMetni(id * 10 + s) + ".png";
        // A season starts each year, but not after 2025: season 3 of a series from 2024 gets 2025.
        // The key u * 8 + s is used again for the episode dates below, which so start from this
        // same day.
        j.nesneBas()
            .alan("air_date", gunMetni(yilinGunu(std::min(yil + s - 1, 2025), tDizi, u * 8 + static_cast<uint64_t>(s))))
            .alan("episode_count", bolumSayisi(_boyut, i, s))
            .alan("id", 40000 + i * 8 + s)
            .alan("name", "Sezon " + sayiMetni(s))
            .alan("overview", "")
            .alan("season_number", s)
            .anahtar("vote_average")
            .ondalik(static_cast<double>(50 + secim(tDizi, u, aPuan + 10 + static_cast<uint64_t>(s), 45)) / 10, 1)
            .alan("cover", kapak)
            .alan("cover_big", kapak)
            .nesneSon();
    }
    j.diziSon();
    // "info" is the list entry without its position, type and id, as real servers give it.
    j.anahtar("info");
    _diziYaz(j, i, false);

    j.anahtar("episodes").nesneBas();
    for (int s = 1; s <= sezonlar; ++s) {
        // "episodes" is an object with the season number as a text key, not an array.
        j.anahtar(sayiMetni(s)).diziBas();
        const int adet = bolumSayisi(_boyut, i, s);
        for (int b = 1; b <= adet; ++b) {
            const long long bid = bolumId(i, s, b);
            const auto bu = static_cast<uint64_t>(bid);
            // From two minutes under the series' run time to just under three minutes over it: 25
            // minutes give 1380 to 1679 seconds.
            const int saniye = dakika * 60 - 120 + secim(tBolum, bu, aSure, 300);
            char kod[16];
            std::snprintf(kod, sizeof kod, "S%02dE%02d", s, b);
            j.nesneBas().alan("id", sayiMetni(bid));
            if (noMetin) j.alan("episode_num", sayiMetni(b));
            else j.alan("episode_num", b);
            // One series has episodes without titles and episodes titled as the series.
            std::string baslikMetni = ad + " - " + kod + " - " + sec(kBolumAdlari, zar(tBolum, bu, aAd));
            // In this series episodes 1, 4, 7 have an empty title, 2, 5, 8 the series' own name,
            // and 3, 6, 9 a normal one.
            if (i == _adsizDizi && b % 3 != 0) baslikMetni = b % 3 == 1 ? std::string() : ad;
            // Episodes air a week apart from the season's first day. "added" counts back from the
            // series' last change, 30 days a season and an hour an episode: in season 1 of 3, the
            // first of 5 episodes is 60 days and 4 hours older, and the very last episode matches
            // the series.
            j.alan("title", baslikMetni)
                .alan("container_extension", uz)
                .anahtar("info")
                .nesneBas()
                .alan("releasedate", gunMetni(yilinGunu(std::min(yil + s - 1, 2025), tDizi, u * 8 + static_cast<uint64_t>(s)) +
                                              7 * 86400LL * (b - 1)))
                .alan("plot", ozet(tBolum, bu))
                .alan("duration_secs", saniye)
                .alan("duration", sureMetni(saniye))
                .alan("movie_image", secim(tBolum, bu, aResim, 10) == 0 ? std::string()
                                                                         : _resim + "/resim/bolum/" + sayiMetni(bid) + ".png")
                .alan("bitrate", 1200 + secim(tBolum, bu, aBitHizi, 4000))
                .alan("rating", sayiMetni(5 + secim(tBolum, bu, aPuan, 5)))
                .alan("season", sayiMetni(s))
                .nesneSon()
                .alan("custom_sid", "")
                .alan("added", sayiMetni(eklenme(tDizi, i, _diziEkBasi) - 86400LL * (sezonlar - s) * 30 - 3600LL * (adet - b)))
                .alan("season", s)
                .alan("direct_source", "")
                .nesneSon();
        }
        j.diziSon();
    }
    j.nesneSon();
    j.nesneSon();
    return j.al();
}

// ---- Guide.

std::string Katalog::kisaRehber(std::string_view sid, int adet, int64_t simdi) const {
    return _rehber(sid, simdi, true, adet);
}

std::string Katalog::rehberTablosu(std::string_view sid, int64_t simdi) const {
    return _rehber(sid, simdi, false, 0);
}

std::string Katalog::_rehber(std::string_view sid, int64_t simdi, bool kisa, int adet) const {
    JsonYazici j;
    j.nesneBas().anahtar("epg_listings").diziBas();
    const auto i = kanalSirasi(sid);
    const Kategori *kat = i ? _kategori(_canli, *i) : nullptr;
    const auto epg = kat ? epgKanali(*kat, *i) : std::nullopt;
    // An unknown channel, a radio station and a channel without listings all get the same answer,
    // an empty "epg_listings".
    if (epg && sunucuRehberi(*kat, *i)) {
        const std::optional<int64_t> arsiv = arsivSuresi(*i);
        // The texts use the server's own zone, while blocks are cut at Istanbul's midnight; the
        // timestamps beside them are independent of both.
        auto zaman = [this](int64_t t) {
            return QDateTime::fromSecsSinceEpoch(t, _bolge).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        };
        const int64_t simdikiBlok = blokNo(simdi);
        // The short guide starts with the running block and looks up to 64 blocks (16 days) ahead,
        // stopping once `adet` are written. The table covers 16 blocks, from 24 hours before the
        // start of the running block to 72 hours after it.
        int64_t blok = kisa ? simdikiBlok : simdikiBlok - 4;
        const int64_t sonBlok = kisa ? simdikiBlok + 64 : simdikiBlok + 12;
        int yazilan = 0;
        for (; blok < sonBlok && (!kisa || yazilan < adet); ++blok) {
            for (const Program &p : blokProgramlari(*i, blok, kat->tema)) {
                // Drops what has ended, so the programme now on air comes first. With `adet` at 0
                // or below the loop is not entered.
                if (kisa && (p.son <= simdi || yazilan >= adet)) continue;
                j.nesneBas()
                    .alan("id", sayiMetni(p.id))
                    .alan("epg_id", sayiMetni(kat->id))
                    .alan("title", base64(p.baslik))
                    .alan("lang", "tr")
                    .alan("start", zaman(p.bas))
                    .alan("end", zaman(p.son))
                    .alan("description", base64(p.aciklama))
                    .alan("channel_id", *epg)
                    .alan("start_timestamp", sayiMetni(p.bas))
                    .alan("stop_timestamp", sayiMetni(p.son));
                // The table reaches back less than 30 hours and archives last at least three days,
                // so on a channel with an archive every finished programme in it is marked.
                if (!kisa)
                    j.alan("now_playing", p.bas <= simdi && simdi < p.son ? 1 : 0)
                        .alan("has_archive", arsiv && p.son <= simdi && simdi - p.bas < *arsiv ? 1 : 0);
                j.nesneSon();
                ++yazilan;
            }
        }
    }
    j.diziSon().nesneSon();
    return j.al();
}

std::optional<std::vector<Katalog::PanelProgrami>> Katalog::panelRehberi(std::string_view sid, int64_t bas,
                                                                        int64_t son) const {
    constexpr int64_t kEnUzun = 8 * 86400;
    const auto i = kanalSirasi(sid);
    const Kategori *kat = i ? _kategori(_canli, *i) : nullptr;
    // The opposite of _rehber: answers for TV channels that could have a guide but get none from
    // the stream server. No value means this guide does not serve the channel; an empty list means
    // the period is empty.
    if (!kat || kat->radyo || kat->kisa.empty() || sunucuRehberi(*kat, *i)) return std::nullopt;
    // (Clamped first, so no sum below can overflow.)
    constexpr int64_t kSinir = int64_t{1} << 40;
    bas = std::clamp(bas, -kSinir, kSinir);
    // The upper end is also held to eight days after the lower one, which bounds the work of one
    // request.
    son = std::min(std::clamp(son, -kSinir, kSinir), bas + kEnUzun);
    std::vector<PanelProgrami> liste;
    // The block holding `son` is read as well, and the overlap test drops what does not belong. A
    // programme that ends exactly at `bas` is left out; one that runs across it is given with its
    // full times.
    for (int64_t blok = blokNo(bas); bas < son && blok <= blokNo(son); ++blok)
        for (const Program &p : blokProgramlari(*i, blok, kat->tema))
            if (p.son > bas && p.bas < son) liste.push_back({p.bas, p.son, p.baslik, p.aciklama});
    return liste;
}

namespace {
// Text for XML element content and attribute values.
void xmlKacis(std::string &hedef, std::string_view metin) {
    // The apostrophe stays as it is, because the attributes written here stand in double quotes.
    for (const char c : metin) {
        switch (c) {
        case '&': hedef += "&amp;"; break;
        case '<': hedef += "&lt;"; break;
        case '>': hedef += "&gt;"; break;
        case '"': hedef += "&quot;"; break;
        default: hedef += c;
        }
    }
}

// "YYYYMMDDHHMMSS +0300": a moment in the server's zone, as XMLTV writes it.
std::string xmltvZamani(int64_t t) {
    // Shifts the moment by three hours and prints it as UTC, which gives the local clock that the
    // fixed "+0300" declares: 0 becomes "19700101030000 +0300".
    const std::tm s = utc(t + kYerelFark);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y%m%d%H%M%S +0300", &s);
    return tampon;
}
}  // namespace

void Katalog::xmltv(int64_t simdi, const std::function<void(std::string_view)> &yaz) const {
    std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                    "<tv generator-info-name=\"pelinor-demo\">\n";
    std::vector<int> rehberli, rehbersiz;
    // Stops before the radio stations, which have no guide channel.
    for (int i = 0; i < _tvSayisi; ++i) {
        const Kategori &kat = *_kategori(_canli, i);
        const auto epg = epgKanali(kat, i);
        if (!epg || epg->empty()) continue;
        if (sunucuRehberi(kat, i)) {
            // Channels with listings beyond the limit are left out altogether, while those without
            // listings are all named at the end.
            if (static_cast<int>(rehberli.size()) < kXmltvEnCokKanal) rehberli.push_back(i);
        } else {
            rehbersiz.push_back(i);
        }
    }
    // Reads the guide id without a test, so it may be called for channels that passed the check
    // above and no others. The display name lacks the "HD" or "FHD" that the channel list adds.
    auto kanalYaz = [&](int i) {
        const Kategori &kat = *_kategori(_canli, i);
        t += "  <channel id=\"";
        xmlKacis(t, *epgKanali(kat, i));
        t += "\"><display-name>";
        xmlKacis(t, kat.onek + ' ' + sayiMetni(i + 1));
        t += "</display-name></channel>\n";
    };
    const int64_t simdikiBlok = blokNo(simdi);
    for (const int i : rehberli) {
        kanalYaz(i);
        const Kategori &kat = *_kategori(_canli, i);
        const std::string kanal = *epgKanali(kat, i);
        // Twelve blocks, from 24 hours before the start of the running block to 48 hours after it.
        for (int64_t blok = simdikiBlok - 4; blok < simdikiBlok + 8; ++blok) {
            for (const Program &p : blokProgramlari(i, blok, kat.tema)) {
                t += "  <programme start=\"" + xmltvZamani(p.bas) + "\" stop=\"" + xmltvZamani(p.son) + "\" channel=\"";
                xmlKacis(t, kanal);
                t += "\">\n    <title lang=\"tr\">";
                xmlKacis(t, p.baslik);
                t += "</title>\n    <desc lang=\"tr\">";
                xmlKacis(t, p.aciklama);
                t += "</desc>\n  </programme>\n";
            }
        }
        // Hands the text on in pieces of 256 KiB or more, so the whole file is not held in memory.
        // The buffer is used again at once, so `yaz` must be done with the text when it returns.
        if (t.size() >= 256 * 1024) {
            yaz(t);
            t.clear();
        }
    }
    for (const int i : rehbersiz) kanalYaz(i);
    t += "</tv>\n";
    // Runs on every call, even when nothing was flushed before, so the closing tag gets out.
    yaz(t);
}
