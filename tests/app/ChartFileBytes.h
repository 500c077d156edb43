#pragma once
// A chart file of one person box as the program saves it, and damaged copies of it: what one flipped
// bit or a crafted record makes of it.
#include "tests/support/LittleEndian.h"

#include <string>

class CRect;
class KelFixture;
struct DamagedHolding;

class ChartFileBytes {
public:
    // Saves, through a new chart window of the fixture, a chart of one person box (id 12, "Anne").
    explicit ChartFileBytes(KelFixture& fixture);

    const Bytes& Saved() const { return m_saved; }
    // The canvas (the root record's rectangle, after its schema and id) set to the rectangle.
    Bytes WithCanvas(const CRect& canvas) const;
    // The first half of the file.
    Bytes Truncated() const;
    // The model's background a new model, whose own background is a reference to itself.
    Bytes BackgroundNamingItself() const;
    // The model's background a component whose child is a reference back to it, through the given
    // number of components in between (0: its own child).
    Bytes ComponentCycle(int nBetween) const;

    // Saved, through another new chart window, with the damaged structure in the model beside the box.
    static Bytes WithDamage(KelFixture& fixture, const DamagedHolding& holding);

    // Writes the bytes to the path; answers the path.
    static std::string Write(const std::string& path, const Bytes& bytes);

private:
    // The saved file with the background's null reference replaced by the record.
    Bytes WithBackground(const Bytes& record) const;
    // A component's record (schema 2, no transform, properties or attached object) with the children.
    static Bytes ComponentRecord(const Bytes& children, DWORD nChildren);

    Bytes m_saved;
    size_t m_nBackground = 0; // where the background's null reference stands
    DWORD m_nLoaded = 0; // classes and objects numbered before it
    Bytes m_pageSettings; // the model's page settings record
};
