#pragma once
// What a frame hands the windows it creates: the view class to make and the document it shows.
struct CRuntimeClass;
class CDocument;
class CView;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CView* m_pLastView = nullptr;
};
