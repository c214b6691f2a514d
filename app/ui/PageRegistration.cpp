#include "PageRegistration.h"

std::vector<CredentialField> CredentialFieldsOf(const PageRegistrations &pages)
{
    std::vector<CredentialField> fields;
    for (const PageRegistration &page : pages)
        fields.insert(fields.end(), page.credentials.begin(), page.credentials.end());
    return fields;
}
