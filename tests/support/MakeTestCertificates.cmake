# Makes the certificates the fixture servers use, into DIR, with the openssl program OPENSSL:
#   ca.pem                     a test CA
#   server.pem, server.key     a server certificate for 127.0.0.1 and localhost, signed by the CA
#   untrusted.pem, untrusted.key  a self-signed certificate for the same names that nothing trusts
# The CA's private key is thrown away once it has signed, so nothing else can be signed with it.
file(MAKE_DIRECTORY ${DIR})

function(openssl)
  execute_process(COMMAND ${OPENSSL} ${ARGN} WORKING_DIRECTORY ${DIR}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${errors}")
  endif()
endfunction()

set(key_options -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -noenc)
set(names "subjectAltName=IP:127.0.0.1,DNS:localhost")

openssl(req -x509 ${key_options} -keyout ca.key -out ca.pem -days 3650 -subj "/CN=Nimbora Test CA"
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")

openssl(req ${key_options} -keyout server.key -out server.csr -subj "/CN=127.0.0.1")
file(WRITE ${DIR}/server.ext "${names}\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
openssl(x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650
        -extfile server.ext -out server.pem)

openssl(req -x509 ${key_options} -keyout untrusted.key -out untrusted.pem -days 3650 -subj "/CN=127.0.0.1"
        -addext "${names}")

file(REMOVE ${DIR}/ca.key ${DIR}/ca.srl ${DIR}/server.csr ${DIR}/server.ext)
