#pragma once
// The chart's diagram model: the diagram model under a class name of its own, so that chart files name it.
#include "diagram/model/CODModel.h"

class CKelModel : public CODModel {
    DECLARE_SERIAL(CKelModel)

public:
    CKelModel() = default;
};
