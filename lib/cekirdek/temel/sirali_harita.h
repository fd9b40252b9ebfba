// A map from text keys that keeps its keys in insertion order, for stored JSON objects whose
// member order means something (oldest-written first) or should survive a load and save.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

template <typename V>
class SiraliHarita {
public:
    SiraliHarita() = default;
    SiraliHarita(std::initializer_list<std::pair<QString, V>> ciftler) {
        for (const auto &[a, d] : ciftler) ekle(a, d);
    }

    // Sets the value; a new key goes to the end, an existing key keeps its place.
    void ekle(const QString &anahtar, const V &deger) {
        auto it = _degerler.find(anahtar);
        if (it != _degerler.end()) {
            *it = deger;
            return;
        }
        _anahtarlar.append(anahtar);
        _degerler.insert(anahtar, deger);
    }
    // The value under the key, created at the end (default value) when missing.
    V &operator[](const QString &anahtar) {
        if (!_degerler.contains(anahtar)) ekle(anahtar, V{});
        return _degerler[anahtar];
    }
    // Removes the key; true when it was there.
    bool remove(const QString &anahtar) {
        if (!_degerler.remove(anahtar)) return false;
        _anahtarlar.removeOne(anahtar);
        return true;
    }
    // Removes the first (oldest) key.
    void ilkiniSil() {
        if (_anahtarlar.isEmpty()) return;
        _degerler.remove(_anahtarlar.takeFirst());
    }
    void clear() {
        _anahtarlar.clear();
        _degerler.clear();
    }

    bool contains(const QString &anahtar) const { return _degerler.contains(anahtar); }
    V value(const QString &anahtar, const V &yoksa = V{}) const { return _degerler.value(anahtar, yoksa); }
    const V *bul(const QString &anahtar) const {
        auto it = _degerler.constFind(anahtar);
        return it == _degerler.constEnd() ? nullptr : &*it;
    }
    // The keys in order, oldest first.
    const QStringList &keys() const { return _anahtarlar; }
    qsizetype size() const { return _anahtarlar.size(); }
    bool isEmpty() const { return _anahtarlar.isEmpty(); }

    bool operator==(const SiraliHarita &o) const { return _anahtarlar == o._anahtarlar && _degerler == o._degerler; }

private:
    QStringList _anahtarlar;
    QHash<QString, V> _degerler;
};
