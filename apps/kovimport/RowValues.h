#pragma once
// The values of one row as UTF-8 bytes in one reused buffer: a million rows make no allocation
// per value.

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace kov::kovimport {

class RowValues {
public:
    void Clear() {
        bytes_.resize(0);
        ends_.clear();
    }
    void Append(char c) { bytes_.append(c); }
    void Append(QByteArrayView bytes) { bytes_.append(bytes); }
    void EndValue() { ends_.push_back(bytes_.size()); }
    // Bytes of the value being built.
    qsizetype Pending() const { return bytes_.size() - (ends_.empty() ? 0 : ends_.back()); }
    bool PendingEndsWith(char c) const { return Pending() > 0 && bytes_.back() == c; }
    qsizetype size() const { return qsizetype(ends_.size()); }
    QByteArrayView operator[](qsizetype i) const {
        const qsizetype start = i == 0 ? 0 : ends_[size_t(i - 1)];
        return QByteArrayView(bytes_.constData() + start, ends_[size_t(i)] - start);
    }

private:
    QByteArray bytes_;
    std::vector<qsizetype> ends_;
};

}  // namespace kov::kovimport
