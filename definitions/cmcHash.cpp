// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcHash.h"

#include "cmcFatal.h"

// A count of 0 becomes DefaultBuckets, so bucketCount() is never 0 for the modulo in bucketOf.
cmcHash::cmcHash(quint32 buckets) : heads(buckets ? buckets : DefaultBuckets) {}

// Each byte, sign-extended, is added to twice the running value plus the current shift, and h
// wraps modulo 2^32; with 1031 buckets the shift starts at 515, so key "A" gives 0 * 2 + 515 + 65
// = 580, bucket 580.
quint32 cmcHash::bucketOf(QByteArrayView key, quint32 buckets) {
    const quint32 half = buckets / 2;
    quint32 h = 0;
    quint32 shift = half;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const auto byte = static_cast<qint32>(static_cast<signed char>(key[i]));
        h = 2 * h + shift + static_cast<quint32>(byte);
        const char next = i + 1 < key.size() ? key[i + 1] : '\0';
        // An odd next byte halves the shift, which restarts at half once it reaches 0; the last
        // byte sees '\0' and keeps the shift.
        if (next & 1) {
            shift /= 2;
            if (shift == 0)
                shift = half;
        }
    }
    return h % buckets;
}

void cmcHash::insert(QByteArrayView key, qint32 value) {
    if (find(key))
        cmcFatal::stop("Overlapped Hash table.");
    // The new entry becomes the chain's head and owns the old head, so the newest key comes first
    // in its chain.
    std::unique_ptr<Entry>& head = heads[bucketOf(key, bucketCount())];
    head = std::make_unique<Entry>(Entry{key.toByteArray(), value, std::move(head)});
}

const cmcHash::Entry* cmcHash::find(QByteArrayView key) const {
    for (const Entry* entry = heads[bucketOf(key, bucketCount())].get(); entry;
         entry = entry->next.get()) {
        if (entry->key == key)
            return entry;
    }
    return nullptr;
}
