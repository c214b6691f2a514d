// The addresses a search by unicast goes to, read from the one field of the
// "按IP搜索" box: a single address "A.B.C.D", a range "A.B.C.D-A.B.C.D"
// (both ends included) or a network "A.B.C.D/N", whose network and broadcast
// addresses are left out when N is 30 or less. Spaces around the text and
// around "-" are allowed. At most kMaxAddresses addresses, so that a network
// of /22 is the largest; every address must be unicast (not 0.x.x.x, not
// multicast or above). Pure functions, no sockets.
#pragma once

#include <QList>
#include <QStringView>

struct AddressRange {
    enum class Error { None, Malformed, Reversed, TooMany, NotUnicast };

    static constexpr quint32 kMaxAddresses = 1024;

    Error error = Error::Malformed;
    quint32 first = 0; // host order
    quint32 count = 0;

    // The count addresses from first, in order.
    QList<quint32> Addresses() const;
};

AddressRange ParseAddressRange(QStringView text);
