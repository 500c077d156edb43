#pragma once
// The source side of a drag of components: it shows the program's move and copy cursors while the
// drop effect is exactly a move or a copy, and leaves every other effect to the platform's cursors.
#include "platform/ui/ole/COleDropSource.h"

class CODDropSource : public COleDropSource {
public:
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
};
