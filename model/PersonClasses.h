#pragma once
#include "model/StgClasses.h"

#include <string>

namespace velmar {

// The taxpayer. Also taken over from files of the years 2004 to 2014.
class mTPersonInformation {
public:
    mTPersonInformation();

    void Save(mTDocumentStorage& storage) const;
    void Load(mTDocumentStorage& storage);
    uint32_t SavedSize() const;

    std::string Surname, FirstName, Patronymic;
    std::string INN;
    std::string NameExtra;
    std::string NameExtraFlag = "0";
    uint16_t DocTypeCode = 0;
    std::string DocTypeName;
    std::string DocSeriesNumber;
    TDateTime DocIssueDate;
    TDateTime BirthDate;
    std::string DocIssuedBy;
    std::string BirthPlace;
    std::string CitizenshipKind;
    std::string CountryName = "РОССИЯ";
    std::string ForeignAddress;
    std::string CountryCode = "643";
    uint8_t StayAddress = 0;
    std::string PostIndex;
    uint16_t RegionCode = 0;
    std::string RegionName;
    std::string District, City, Locality, Street, House, Building, Flat;
    std::string OKTMO;
    std::string HomePhoneCode;
    std::string Phone;
    std::string WorkPhoneCode, WorkPhone;
    std::string ForeignHomePhoneCode, ForeignHomePhone, ForeignWorkPhoneCode, ForeignWorkPhone;
    uint8_t DocFlag = 0;

    template <class S, class V>
    static void fieldsOf(S& s, V& v) {
        v("Surname", s.Surname); v("FirstName", s.FirstName); v("Patronymic", s.Patronymic);
        v("INN", s.INN); v("NameExtra", s.NameExtra); v("NameExtraFlag", s.NameExtraFlag);
        v("DocTypeCode", s.DocTypeCode); v("DocTypeName", s.DocTypeName);
        v("DocSeriesNumber", s.DocSeriesNumber); v("DocIssueDate", s.DocIssueDate);
        v("BirthDate", s.BirthDate); v("DocIssuedBy", s.DocIssuedBy); v("BirthPlace", s.BirthPlace);
        v("CitizenshipKind", s.CitizenshipKind); v("CountryName", s.CountryName);
        v("ForeignAddress", s.ForeignAddress); v("CountryCode", s.CountryCode);
        v("StayAddress", s.StayAddress); v("PostIndex", s.PostIndex); v("RegionCode", s.RegionCode);
        v("RegionName", s.RegionName); v("District", s.District); v("City", s.City);
        v("Locality", s.Locality); v("Street", s.Street); v("House", s.House);
        v("Building", s.Building); v("Flat", s.Flat); v("OKTMO", s.OKTMO);
        v("HomePhoneCode", s.HomePhoneCode); v("Phone", s.Phone);
        v("WorkPhoneCode", s.WorkPhoneCode); v("WorkPhone", s.WorkPhone);
        v("ForeignHomePhoneCode", s.ForeignHomePhoneCode); v("ForeignHomePhone", s.ForeignHomePhone);
        v("ForeignWorkPhoneCode", s.ForeignWorkPhoneCode); v("ForeignWorkPhone", s.ForeignWorkPhone);
        v("DocFlag", s.DocFlag);
    }
};

} // namespace velmar
