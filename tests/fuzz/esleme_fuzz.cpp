// libFuzzer target for the catalogue readers. The first byte picks the list (its value modulo
// 6: 0 categories, 1 channels, 2 films, 3 series, 4 newest films, 5 newest series); the rest is
// the body, which goes through utf8Onar first as every body does in the program.
//
// No reading may crash or hang. Categories have only Qt's reader: it must account for every
// element of the array, read or skipped. For the other lists, when Qt's reader takes the body
// (jsonOku does not throw), the simdjson reader must take it too and give the same records,
// field by field, with the same report (records read, elements skipped and why). When Qt's
// reader refuses the body, the simdjson reader may read it only when it is standard JSON: Qt's
// reader refuses some JSON (a number too small for a double, "1e-400"), never the other way.
//
// The script builds esleme.cpp with a piece size of a few bytes, so that the simdjson reader
// cuts even these small lists into many pieces.
#include "xtream/esleme.h"
#include "temel/hata.h"

#include <QJsonArray>

#include <simdjson.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void yaz(const char *ad, const QString &s) {
    std::fprintf(stderr, "  %s (%lld): \"%s\"", ad, static_cast<long long>(s.size()), s.toUtf8().constData());
    if (s.isNull()) std::fprintf(stderr, " null");
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            std::fprintf(stderr, " [");
            for (QChar d : s) std::fprintf(stderr, " %04x", unsigned(d.unicode()));
            std::fprintf(stderr, " ]");
            break;
        }
    std::fprintf(stderr, "\n");
}

void yaz(const Kanal &k) {
    yaz("sid", k.sid);
    yaz("ad", k.ad);
    yaz("logo", k.logo);
    yaz("kategoriId", k.kategoriId);
    yaz("epgId", k.epgId);
    std::fprintf(stderr, "  radyo: %d\n", int(k.radyo));
    std::fprintf(stderr, "  arsiv: %d, arsivSuresi: %d\n", int(k.arsiv), k.arsivSuresi);
}

void yaz(const Afis &a) {
    yaz("id", a.id);
    yaz("ad", a.ad);
    yaz("resim", a.resim);
    yaz("puan", a.puan);
    std::fprintf(stderr, "  eklenme: %lld\n", static_cast<long long>(a.eklenme));
    yaz("kategoriId", a.kategoriId);
    yaz("uzanti", a.uzanti);
    std::fprintf(stderr, "  dizi: %d\n", int(a.dizi));
}

void yaz(const char *ad, const EslemeRaporu &r) {
    std::fprintf(stderr, "%s report: %lld read, %lld skipped\n", ad, static_cast<long long>(r.okunan),
                 static_cast<long long>(r.atlanan));
    for (const QString &n : r.nedenler) yaz("reason", n);
}

[[noreturn]] void bulgu(const char *ne, const QByteArray &govde) {
    std::fprintf(stderr, "the readers disagree: %s\nbody after utf8Onar (%lld bytes): %s\n", ne,
                 static_cast<long long>(govde.size()), govde.toPercentEncoding(" []{}:,\"").constData());
    std::abort();
}

bool gosterildi = false;  // the note on JSON that Qt's reader refuses

// The body is standard JSON: simdjson's DOM parser takes all of it.
bool standartJson(const QByteArray &govde) {
    simdjson::dom::parser p;
    simdjson::dom::element e;
    return !p.parse(govde.constData(), size_t(govde.size())).get(e);
}

template <typename T, typename F>
void karsilastir(const QByteArray &govde, const std::optional<QJsonValue> &deger, F qt, auto hizli) {
    EslemeRaporu hr;
    std::optional<QList<T>> h;
    QString hataMetni;
    try {
        h = hizli(govde, &hr);
    } catch (const Hata &e) {
        hataMetni = e.metin();
    }
    if (!deger) {
        if (!h) return;
        if (!standartJson(govde)) {
            std::fprintf(stderr, "%lld record(s)\n", static_cast<long long>(h->size()));
            bulgu("Qt's reader refuses the body, the simdjson reader reads it though it is not JSON", govde);
        }
        if (!gosterildi) {
            gosterildi = true;
            std::fprintf(stderr, "note: JSON that Qt's reader refuses, read by the simdjson reader, let through: %s\n",
                         govde.left(200).toPercentEncoding(" []{}:,\"").constData());
        }
        return;
    }
    if (!h) {
        yaz("error", hataMetni);
        bulgu("Qt's reader takes the body, the simdjson reader throws", govde);
    }
    EslemeRaporu qr;
    const QList<T> q = qt(*deger, &qr);
    if (q.size() != h->size()) {
        std::fprintf(stderr, "Qt: %lld record(s), simdjson: %lld\n", static_cast<long long>(q.size()),
                     static_cast<long long>(h->size()));
        bulgu("different numbers of records", govde);
    }
    for (qsizetype i = 0; i < q.size(); ++i) {
        const T &a = q[i], &b = (*h)[i];
        if (!(a == b)) {
            std::fprintf(stderr, "record %lld, Qt:\n", static_cast<long long>(i));
            yaz(a);
            std::fprintf(stderr, "simdjson:\n");
            yaz(b);
            bulgu("different records", govde);
        }
    }
    if (qr.okunan != hr.okunan || qr.atlanan != hr.atlanan || qr.nedenler != hr.nedenler) {
        yaz("Qt", qr);
        yaz("simdjson", hr);
        bulgu("different reports", govde);
    }
    if (qr.okunan != q.size() || qr.okunan + qr.atlanan != (deger->isArray() ? deger->toArray().size() : 0)) {
        yaz("Qt", qr);
        bulgu("the report does not account for the array", govde);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boy) {
    if (boy == 0) return 0;
    const int tur = veri[0] % 6;
    const QByteArray govde = utf8Onar(QByteArray(reinterpret_cast<const char *>(veri + 1), qsizetype(boy - 1)));
    if (!simdjson::validate_utf8(govde.constData(), size_t(govde.size()))) bulgu("utf8Onar left malformed UTF-8", govde);

    std::optional<QJsonValue> deger;
    try {
        deger = jsonOku(govde);
    } catch (const Hata &) {
    }

    if (tur == 0) {
        if (!deger) return 0;
        EslemeRaporu r;
        const QList<Kategori> k = kategorilerQt(*deger, &r);
        if (r.okunan != k.size() || r.okunan + r.atlanan != (deger->isArray() ? deger->toArray().size() : 0)) {
            yaz("categories", r);
            bulgu("the category report does not account for the array", govde);
        }
        return 0;
    }
    if (tur == 1) {
        karsilastir<Kanal>(govde, deger, [](const QJsonValue &d, EslemeRaporu *r) { return kanallarQt(d, r); },
                           [](const QByteArray &g, EslemeRaporu *r) { return kanallarHizli(g, r); });
        return 0;
    }
    const AfisTuru afis{(tur - 2) % 2 == 1, tur >= 4};
    karsilastir<Afis>(govde, deger, [afis](const QJsonValue &d, EslemeRaporu *r) { return afislerQt(d, afis, r); },
                      [afis](const QByteArray &g, EslemeRaporu *r) { return afislerHizli(g, afis, r); });
    return 0;
}
