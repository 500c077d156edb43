#pragma once
// A component whose record cannot be afforded: it is stored as a plain component's (under its own
// class name), and reading it runs out of memory (std::bad_alloc), as reading a record that needs more
// than the machine has would. Readers must refuse what holds it with the reason and go on.
#include "diagram/model/CODComponent.h"

class CUnaffordableComponent : public CODComponent {
    DECLARE_SERIAL(CUnaffordableComponent)

public:
    void Serialize(CArchive& ar) override;
    // Registers the class with the archive (once is enough; again is harmless).
    static void Register();
};
