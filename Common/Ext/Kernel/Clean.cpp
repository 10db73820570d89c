// Cleaning bodies: faces and edges that only split a surface or a curve are merged.
#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <ShapeUpgrade_UnifySameDomain.hxx>

outcome api_clean_body(BODY* body) {
    return Guarded([&] {
        CheckBody(body);
        ShapeUpgrade_UnifySameDomain unify(Data(body).shape, Standard_True, Standard_True, Standard_False);
        unify.Build();
        // The history hands the handles of merged faces and edges on to what they became.
        Commit(body, unify.Shape(), unify.History());
    });
}
